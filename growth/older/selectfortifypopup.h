#pragma once
// selectfortifypopup: the older fortify screen's choice over a dark
// backdrop: fortify with another item, or (on page 2, with the stones needed
// and owned) with fortify stones.

#include <memory>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"

namespace ov {

class FortifyBag;
class FortifyLeft;
class FortifyStore;
class ModuleNetwork;

class SelectFortifyPopup : public UIBase {
public:
    SelectFortifyPopup(GameContext& context, ModuleNetwork& network, FortifyStore& store);

    using UIBase::initialize;
    void initialize(FortifyLeft& left, FortifyBag& inventory);
    void showPopup(int page);
    void close();
    // Page 1: back (clears the base), fortify with an item, use stones.
    void onBack();
    void onSelectEquip();
    void onUseStones();
    // Page 2: back to page 1, or confirm the stones.
    void onStonesBack();
    void onStonesConfirm();

    int page() const { return page_; }
    const std::shared_ptr<plat::Text>& needText() const { return need_; }
    const std::shared_ptr<plat::Text>& ownedText() const { return owned_; }
    const std::shared_ptr<plat::Sprite>& notice() const { return notice_; }

private:
    void initialize() override;

    ModuleNetwork& network_;
    FortifyStore& store_;
    FortifyLeft* left_ = nullptr;
    FortifyBag* inventory_ = nullptr;
    int page_ = 0;
    std::shared_ptr<plat::Group> page1_, page2_;
    std::shared_ptr<plat::Text> need_, owned_;
    std::shared_ptr<plat::Sprite> notice_;
    plat::LifeToken alive_;
};

}  // namespace ov
