#pragma once
// The one modal popup (the global `popup`): a dimmed screen with a panel
// showing a subject, a main text and OK alone or Yes and No. Besides the two
// plain forms it has four ready-made ones: the currency shortage (which opens
// the current screen's shop window), the sale confirmation, the stage-entry
// restore and the diary unseal. While shown it owns the back key.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"

namespace ov {

// Where a request puts the main text (the record form of mainText).
struct MainTextPlace {
    double anchorX = 0.5, x = 282, y = 312;
};

struct PopupRequest {
    std::string subjectText;
    std::string mainText;
    std::optional<MainTextPlace> mainTextPlace;
    std::function<void()> func;  // OK
    std::function<void()> yesFunc;  // Yes
    std::function<void()> noFunc;  // No
    std::optional<std::array<int, 3>> subjectColor;
    double amount = 0;  // gold of the sale confirmation
    double useCount = 0;  // diamonds of the restore and diary questions
};

// A shop window of the currency bar, as the shortage form opens it.
class ShopWindow {
public:
    virtual ~ShopWindow() = default;
    virtual bool uiinitialized() const = 0;
    virtual void initialize(class AssetInfo* bar) = 0;
    virtual void show() = 0;
    virtual void refresh() = 0;
};

// The currency bar of a hub screen: the popup reads only its three shops.
class AssetInfo {
public:
    virtual ~AssetInfo() = default;
    virtual ShopWindow* buyGoldFunc() = 0;
    virtual ShopWindow* buyDiaFunc() = 0;
    virtual ShopWindow* buyFateFunc() = 0;
};

class Popup : public UIBase {
public:
    Popup(GameContext& context);
    const char* displayName() const override { return "popup"; }

    // Builds everything hidden, in the language of this moment.
    void initialize() override;

    void showPopup(PopupRequest request);
    void showYesNoPopup(PopupRequest request);
    // kind: "gold", "dia", "stamina", "stone" or "buyCount".
    void showLackPopup(const std::string& kind);
    void showMoneyPopup(PopupRequest request);
    void showResetStagePopup(PopupRequest request);
    void showDiaryOpenPopup(PopupRequest request);
    void setAssetInfo(AssetInfo* bar) { assetInfo_ = bar; }

    // Hides the gold line, the diamond icon and the popup; runs nothing.
    void off() override;
    // The popup is going: the back key goes back to what it saved.
    void stop() override;

    // The close actions the buttons and the back key run.
    void onOk();
    void onYes();
    void onNo();

    bool isShown() const { return shown_; }
    const std::shared_ptr<plat::Text>& subjectText() const { return subjectText_; }
    const std::shared_ptr<plat::Text>& mainText() const { return mainText_; }
    const std::shared_ptr<plat::Button>& okButton() const { return okButton_; }
    const std::shared_ptr<plat::Button>& yesButton() const { return yesButton_; }
    const std::shared_ptr<plat::Button>& noButton() const { return noButton_; }
    const std::shared_ptr<plat::Group>& goldLine() const { return gold_topGroup_; }
    const std::shared_ptr<plat::Sprite>& diaIcon() const { return diaIcon_; }
    // The 14 texts of the language taken at initialize (1-based).
    const std::string& text(int number) const;

private:
    enum class Buttons { Ok, YesNo };
    void present(Buttons buttons, PopupRequest request, double subjectY);
    // A yes/no question with a diamond price: texts by number, the price from useCount.
    void showDiamondPricePopup(PopupRequest request, int subjectText, int mainText, double subjectY);
    void setMain(const std::string& text, const std::optional<MainTextPlace>& place);
    void close(const std::function<void()>& callback);
    void onBack();
    void showShop(ShopWindow* (AssetInfo::*which)());
    void layoutGoldLine(double amount);

    const std::vector<std::string>* texts_ = nullptr;
    std::shared_ptr<plat::Text> subjectText_, mainText_, particle_;
    std::shared_ptr<plat::Button> okButton_, yesButton_, noButton_;
    std::shared_ptr<plat::Group> gold_topGroup_;
    std::shared_ptr<plat::Sprite> goldIcon_, diaIcon_;
    std::shared_ptr<plat::DisplayObject> goldAmount_;
    std::function<void()> yesFunction_, noFunction_, offFunction_;
    std::function<void()> backAction_;  // OK or No of the form on show
    BackKeyScope backKey_;
    AssetInfo* assetInfo_ = nullptr;
    bool shown_ = false;
    // The back-key handler outlives a replaced popup; it checks this first.
    plat::LifeToken alive_;
};

}  // namespace ov
