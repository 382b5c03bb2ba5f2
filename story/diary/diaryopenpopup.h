#pragma once
// diaryopenpopup ("DIARYOPENPOPUP"): the result screen's note that a stage
// clear opened diary chapters. It names the first chapter and how many more
// opened, tells where to read them and offers to go to the diary at once.

#include <memory>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class App;
class SceneManager;
}  // namespace plat

namespace ov {

class GatewayView;
class ModuleNetwork;

struct DiaryOpenTexts {
    std::string hint, one, several, unknownTitle;
};
const DiaryOpenTexts& diaryOpenTexts(bool english);

class DiaryOpenPopup : public UIBase {
public:
    static constexpr const char* kHideoutScene = "scene.azitscene.azitscene";
    static constexpr double kTurnMs = 4000;

    DiaryOpenPopup(GameContext& context, plat::App& app, ModuleNetwork& network, plat::SceneManager& scenes);

    const char* displayName() const override { return "DIARYOPENPOPUP"; }

    void initialize() override;
    // Shows the popup for the chapters a clear opened, in the reply's order.
    void run(const plat::Json& openDiaryIds);
    void rotateLight();
    void gotoDiary();

    const std::shared_ptr<plat::Text>& mainText() const { return mainText_; }
    const std::shared_ptr<plat::Text>& hintText() const { return hint_; }
    const std::shared_ptr<plat::Sprite>& light(int n) const { return lights_[static_cast<std::size_t>(n - 1)]; }
    const std::shared_ptr<plat::Button>& readButton() const { return readButton_; }
    const std::shared_ptr<plat::Button>& notReadButton() const { return notReadButton_; }

private:
    std::string titleOf(const plat::Json& diaryId) const;

    plat::App& app_;
    ModuleNetwork& network_;
    plat::SceneManager& scenes_;
    std::vector<plat::Json> rows_;
    bool english_ = false;
    std::array<std::shared_ptr<plat::Sprite>, 2> lights_;
    std::shared_ptr<plat::Text> mainText_, hint_;
    std::shared_ptr<plat::Button> readButton_, notReadButton_;
    plat::LifeToken alive_;
};

}  // namespace ov
