// Cut-scene scripts and talk lists: whatever the text, the decoders give
// records or raise a script error, and every record's options decode or
// count as none. A text that is a script table is also played: its first
// script runs for two seconds on the stand-in art, with taps and a skip,
// and whatever its commands do (scripts that name each other included),
// nothing crashes and the stack stays flat.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/console.h"
#include "core/game_context.h"
#include "core/globals.h"
#include "fuzz/standin_art.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"
#include "story/control/eventcommand.h"
#include "story/cutscene/eventmodule.h"
#include "story/base/eventscript.h"
#include "story/dev/devstory.h"
#include "tests/core/fake_gateway.h"
#include "tests/support/shared_record.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kReturnScene = "fuzz.return";

struct Stage {
    plat::TestRuntime runtime;
    ov::testing::FakeGateway gateway{runtime};
    ov::GameContext context{runtime, gateway, ov::globals()};
    std::unique_ptr<ov::DevStory> story;
    std::shared_ptr<plat::Group> view = std::make_shared<plat::Group>();

    Stage() {
        ov::resetGlobals();
        gateway.language = ov::kLanguageEnglish;
        ov::globals().resourceDirectory = runtime.device().documentsDirectory();
        fuzz::paintStandInSheets(runtime);
        story = std::make_unique<ov::DevStory>(context);
        story->services().storyDirectory = runtime.device().documentsDirectory() + "/fuzzstory";
        fs::create_directories(story->services().storyDirectory);
        runtime.stage().insert(view);
        runtime.scenes().registerScene(kReturnScene, [] { return std::make_unique<plat::Scene>(); });
        // A bad script stops its module with an error; what must hold here is
        // that nothing crashes.
        runtime.app().setErrorHandler([](const plat::UnhandledError&) {});
    }
};

void play(const plat::Json& table) {
    static Stage* stage = new Stage;
    if (!table.is_object() || table.empty()) return;
    const std::string dir = stage->story->services().storyDirectory;
    plat::writeJsonFile(dir + "/eventscript_eng.json", table);
    plat::writeJsonFile(dir + "/eventscript.json", table);
    auto module = std::make_unique<ov::EventModule>(stage->context, stage->story->services());
    module->setMask(nullptr, stage->view);
    plat::App& app = stage->runtime.app();
    try {
        module->showScene(7, table.begin().key(), std::string(kReturnScene));
        for (int frame = 1; frame <= 120; ++frame) {
            if (frame % 15 == 0) {
                stage->runtime.input().touch(plat::TouchPhase::Began, 5, 635);
                stage->runtime.input().touch(plat::TouchPhase::Ended, 5, 635);
            }
            if (frame == 100) module->skip();
            app.advanceFrames(1);
        }
    } catch (const plat::ScriptError&) {}
    module->removeAll();
    module.reset();
    app.advanceFrames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ov::setConsoleEnabled(false);
    try {
        for (const ov::EventRecord& record : ov::decodeEventScript(text)) (void)record.hasOptions();
    } catch (const plat::ScriptError&) {}
    try {
        (void)ov::decodeControlEvents(text);
    } catch (const plat::ScriptError&) {}
    (void)ov::decodeEventOptions(text);
    if (std::optional<plat::Json> table = plat::parseJson(text)) play(*table);
    return 0;
}
