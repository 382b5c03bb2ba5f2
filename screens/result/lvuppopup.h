#pragma once
// lvuppopup ("LVUPPOPUP"): the result screen's pop-up with two faces. The
// hideout face tells the new hideout level, the new fate maximum and the
// content the level opens; the character face tells that a sealed hero was
// released. A touch closes it once a second has passed, and the next link
// of the result screen's chain runs.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class App;
}

namespace ov {

class ModuleNetwork;

struct LvUpTexts {
    std::string newContent, berserkerOpen, coilOpen, azitLevel, maxFate;
};
const LvUpTexts& lvUpTexts(bool english);

struct AzitLevelUpRecord {
    double azitLvBefore = 1, azitLvAfter = 1;
};

class LvUpPopup : public UIBase {
public:
    static constexpr double kCloseAfterMs = 1000;
    static constexpr double kTurnMs = 4000;
    static constexpr double kRowX = 480, kLevelRowY = 319, kFateRowY = 348, kContentRowY = 377;
    static constexpr double kRowGap = 5;

    LvUpPopup(GameContext& context, plat::App& app, ModuleNetwork& network);
    const char* displayName() const override { return "LVUPPOPUP"; }

    void initialize() override;
    // The hideout face.
    void show(const AzitLevelUpRecord& record, std::function<void()> next);
    // The character face of hero 20003 or 20004 (a number or its text);
    // another hero has no face: nothing shows and next runs at once.
    void showCharOpen(const plat::Json& hero, std::function<void()> next);
    void refresh(const AzitLevelUpRecord& record);
    void renewAzit(double before, double after);
    void renewFate(double before, double after);
    void renewContent(double level);
    void rotateLight();
    // Lays the group's children in a row, 5 points apart, and moves it to (x, y).
    static void reAlign(plat::Group& group, double x, double y);

    bool canOff() const { return canOff_; }
    const std::shared_ptr<plat::Group>& azitFace() const { return azit_; }
    const std::shared_ptr<plat::Group>& charFace() const { return charOpen_; }
    const std::shared_ptr<plat::Group>& textGroup() const { return textGroup_; }
    const std::shared_ptr<plat::Group>& fateGroup() const { return fateGroup_; }
    const std::shared_ptr<plat::Group>& contentGroup() const { return contentGroup_; }
    const std::array<std::shared_ptr<plat::Text>, 2>& levelTexts() const { return levelTexts_; }
    const std::array<std::shared_ptr<plat::Text>, 2>& fateTexts() const { return fateTexts_; }
    const std::shared_ptr<plat::Text>& contentText() const { return contentText_; }
    const std::shared_ptr<plat::Sprite>& contentIcon() const { return contentIcon_; }
    const std::shared_ptr<plat::Sprite>& charTitle() const { return charTitle_; }
    const std::shared_ptr<plat::Text>& charOpenText() const { return charOpenText_; }
    const std::shared_ptr<plat::Sprite>& light(int n) const { return n == 1 ? rotationLight_ : rotationLight2_; }
    const std::shared_ptr<plat::Rect>& backdrop() const { return backdrop_; }

private:
    void open(std::function<void()> next);
    bool onTouch(const plat::TouchEvent& event);
    void setText(plat::Text& first, plat::Text& second, const std::string& text1, const std::string& text2);
    std::string maxFateOf(double level) const;
    std::shared_ptr<plat::Text> rowText(plat::Group& group);

    plat::App& app_;
    ModuleNetwork& network_;
    plat::Json levelRows_, unlockRows_;
    bool english_ = false;
    std::shared_ptr<plat::Rect> backdrop_;
    std::shared_ptr<plat::Sprite> rotationLight_, rotationLight2_, contentIcon_, charTitle_;
    std::shared_ptr<plat::Group> azit_, charOpen_, textGroup_, fateGroup_, contentGroup_;
    std::array<std::shared_ptr<plat::Text>, 2> levelTexts_, fateTexts_;
    std::shared_ptr<plat::Text> contentText_, charOpenText_;
    bool canOff_ = false;
    std::function<void()> nextFunc_;
    plat::LifeToken alive_;
};

}  // namespace ov
