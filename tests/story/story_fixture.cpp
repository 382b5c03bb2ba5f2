#include "tests/story/story_fixture.h"

#include <filesystem>

#include "core/globals.h"
#include "core/services/soundtrack.h"
#include "core/ui/popup.h"
#include "platform/render/png.h"
#include "platform/scene/scene_manager.h"
#include "platform/text/utf8.h"
#include "story/dev/storysamples.h"
#include "tests/support/shared_record.h"

namespace ov::test {

using plat::Json;

// The font is ignored: three characters at size 20 measure 30 by 20.
customwrapper::TextSize fixedMetrics(const std::string& text, const std::string&, double size) {
    return {0.5 * size * plat::utf8Length(text), size};
}

// `sound` is taken before the move empties `backend`; `audio` then owns the device.
StoryTest::StoryTest() {
    auto backend = std::make_unique<testing::RecordingBackend>();
    sound = backend.get();
    audio = std::make_unique<plat::Audio>(std::move(backend));
    rt.setAudio(audio.get());
    context->soundtrack().reset();
    setTable("diarylist", sampleDiaryRows());
    setLanguage(kLanguageEnglish);
}

// `audio` is destroyed after this body, so the runtime must drop its raw pointer first.
StoryTest::~StoryTest() {
    context->soundtrack().reset();
    rt.setAudio(nullptr);
}

// Each call replaces the global popup, so fetch it again afterwards.
void StoryTest::setLanguage(int language) {
    net->setLanguage(language);
    globals().SeoulHangangEB = net->locale().getMainFont();
    globals().popup = std::make_shared<Popup>(*context);
    globals().popup->initialize();
}

void StoryTest::loadHideout(const Json& diaryInfo, const Json& eventSceneInfo, double cash) {
    loadPlayer(1, Json{{"cash", cash},
                       {"azitPointer",
                        {{"level", 1}, {"exp", 0}, {"diary_info", diaryInfo}, {"eventscene_info", eventSceneInfo}}}});
}

// The factory runs later, hence the copied name; map references survive further insertions.
void StoryTest::recordScene(const std::string& name) {
    rt.scenes().registerScene(name, [this, name] { return std::make_unique<RecordingScene>(entered[name]); });
}

void StoryTest::enter(const std::string& name) {
    rt.scenes().gotoScene(name);
    frames();
}

void StoryTest::paintIllust(const std::string& fileName) {
    const std::string folder = globals().resourceDirectory + "/images/ui/diary/illust";
    std::filesystem::create_directories(folder);
    plat::writePng(folder + "/" + fileName, {255, 255, 255, 255}, 1, 1);
}

}  // namespace ov::test
