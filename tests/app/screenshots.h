#pragma once
// Headless screenshots of the executable on placeholder art: paints the art
// once into a folder, runs `ostravine --headless --scene NAME --frames N
// --screenshot` with settings pointing there, and counts the pixels of a
// frame's placeholder colour in a box.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/runtime.h"

namespace ov::test {

struct Shot {
    SDL_Surface* surface = nullptr;
    Shot() = default;
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    ~Shot();
    // Pixels in the box whose colour is the frame's placeholder colour; their mean x when asked.
    int count(const std::string& frame, int x0, int y0, int x1, int y1, double* meanX = nullptr,
              double* meanY = nullptr) const;
};

class ScreenshotFolder {
public:
    // passes: the placeholder passes to paint ("atlas", "fonts", "skeletons").
    explicit ScreenshotFolder(const std::string& passes);
    // False (with the command in the failure) when the run or the PNG fails.
    bool shoot(Shot& shot, const std::string& scene, int frames, std::string* failure) const;

private:
    plat::TempFolder folder_;
};

// A test suite over one painted folder: paint in SetUpTestSuite, release in TearDownTestSuite.
class ScreenshotSuite : public ::testing::Test {
protected:
    static void paint(const std::string& passes) { folder() = std::make_unique<ScreenshotFolder>(passes); }
    static void release() { folder().reset(); }
    static void shoot(Shot& shot, const std::string& scene, int frames) {
        std::string failure;
        ASSERT_TRUE(folder() && folder()->shoot(shot, scene, frames, &failure)) << failure;
    }

private:
    static std::unique_ptr<ScreenshotFolder>& folder() {
        static std::unique_ptr<ScreenshotFolder> painted;
        return painted;
    }
};

}  // namespace ov::test
