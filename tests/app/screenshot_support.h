#pragma once
// Screens as the executable draws them headless on placeholder art: the art
// painted once per suite, a shot of a scene after some frames, and pixel
// counts of a frame's placeholder colour in a box.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/runtime/runtime.h"

namespace ov::test {

struct Shot {
    SDL_Surface* surface = nullptr;
    Shot() = default;
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    ~Shot();
    // Pixels in the box whose colour is the frame's placeholder colour; their mean x and y when asked.
    int count(const std::string& frame, int x0, int y0, int x1, int y1, double* meanX = nullptr,
              double* meanY = nullptr) const;
};

class ScreenshotTest : public ::testing::Test {
protected:
    // English placeholder art (sheets, fonts, skeletons) and settings that start on the sample choice.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static void shoot(Shot& shot, const std::string& scene, int frames);

    static plat::TempFolder* folder;
};

}  // namespace ov::test
