#pragma once
// Screens on the virtual clock: the real gateway over the recording HTTP fake
// and the recording UI, a sample player, 1x1 PNGs for every shipped sheet and
// code-made bitmap fonts (every glyph 10 points wide) for the kit's charsets.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/game_context.h"
#include "online/gateway/module_network.h"
#include "platform/display/node.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/recording_ui.h"

namespace ov::test {

// 1x1 PNGs for every shipped sheet under `documents` (the art folder) and
// the code-made fonts, so any window can be built.
void prepareArt(plat::Runtime& runtime, const std::string& documents);

class ScreensTest : public ::testing::Test {
protected:
    // settingsPatch: merged over the shipped settings.
    explicit ScreensTest(const plat::Json& settingsPatch = plat::Json::object());
    ~ScreensTest() override;

    // A logged-in player: 500 diamonds, 1000 gold, 3 stones, fate 4 of 31,
    // hideout level `azitLevel`, the clock at the state's time.
    void loadPlayer(double azitLevel = 1, const plat::Json& userFields = plat::Json::object(),
                    const plat::Json& heroFields = plat::Json::object());
    // Stores rows as a downloaded table under "json_<name>".
    void setTable(const std::string& name, const plat::Json& rows);

    // The last request's cloud function and body.
    std::string lastFunction() const;
    plat::Json lastBody() const;
    std::size_t requests() const { return http.sent.size(); }
    void answerResult(const plat::Json& result);
    // A server error for the last request.
    void answerError(const std::string& text);
    void frames(int n = 1) { rt.app().advanceFrames(n); }

    // A touch that starts and ends on the middle of the object.
    void tap(const plat::DisplayObject& object);
    void touchStart(const plat::DisplayObject& object);
    bool shown(const plat::DisplayObject& object) const;

    plat::TestRuntime rt;
    plat::FakeHttpClient http{rt.app()};
    RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    // Who the tests' calls are made for.
    plat::LifeToken owner;
    // Over the record the constructor reset and the gateway above.
    std::optional<GameContext> context;
    // What loadPlayer handed the gateway (a whole-state reply).
    plat::Json userData;
};

}  // namespace ov::test
