#pragma once
// The diary and memories windows on the real gateway (the screens fixture):
// the global popup, the sample chapter table, a recording sound device and
// fixed text metrics, so layouts can be checked to the point.

#include <memory>
#include <string>
#include <vector>

#include "core/text/customwrapper.h"
#include "platform/audio/audio.h"
#include "platform/scene/scene.h"
#include "tests/core/recording_audio.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {

// Every character half its size wide, a line as tall as its size.
customwrapper::TextSize fixedMetrics(const std::string& text, const std::string& font, double size);

// A scene that writes down the parameters it was entered with.
class RecordingScene : public plat::Scene {
public:
    explicit RecordingScene(std::vector<plat::Json>& log) : log_(log) {}
    void show(plat::ScenePhase phase, const plat::Json& params) override {
        if (phase == plat::ScenePhase::Will) log_.push_back(params);
    }

private:
    std::vector<plat::Json>& log_;
};

class StoryTest : public ScreensTest {
protected:
    StoryTest();
    ~StoryTest() override;

    void setLanguage(int language);
    // The player with these hideout lists (diary_info, eventscene_info).
    void loadHideout(const plat::Json& diaryInfo, const plat::Json& eventSceneInfo = plat::Json::array(),
                     double cash = 500);
    // Registers a recording scene under the name; entries land in entered[name].
    void recordScene(const std::string& name);
    void enter(const std::string& name);
    // Paints a tiny picture under images/ui/diary/illust.
    void paintIllust(const std::string& fileName);

    std::unique_ptr<plat::Audio> audio;
    testing::RecordingBackend* sound = nullptr;
    std::map<std::string, std::vector<plat::Json>> entered;
};

}  // namespace ov::test
