#pragma once
// The growth widgets on the real gateway: the virtual clock, the recording
// HTTP fake and UI, the online fixture's tables plus a few growth rows, the
// sample player, the shipped descriptors and a tiny PNG for every sheet.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/game_context.h"
#include "online/gateway/module_network.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/recording_ui.h"

namespace ov::testing {

// Fresh globals, the shipped fonts, a 1x1 PNG for every shipped sheet in the
// runtime's documents folder (the art folder), and the widgets' bitmap fonts.
void prepareGrowthArt(plat::Runtime& runtime);

// The four showcase figures' skeletons (one body slot, a weapon slot dressed
// by the item skins, the two showcase animations; Zuzur has skins for 31001
// and 31002) and the evolve effect's skeleton, in the documents folder.
void writeFigureSkeletons(plat::Runtime& runtime);

class GrowthTest : public ::testing::Test {
protected:
    // settingsPatch: merged over the shipped settings.
    explicit GrowthTest(const plat::Json& settingsPatch = plat::Json::object());
    ~GrowthTest() override;

    void setLanguage(int language);
    // A touch phase at a content point, then one frame.
    void touch(plat::TouchPhase phase, double x, double y);
    // Answers the last backend call with a result and runs the frame that delivers it.
    void answerResult(const plat::Json& result);
    plat::Json lastBody() const;

    plat::TestRuntime rt;
    plat::FakeHttpClient http{rt.app()};
    test::RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    // Over the record prepareGrowthArt reset and the gateway above.
    std::optional<GameContext> context;
};

}  // namespace ov::testing
