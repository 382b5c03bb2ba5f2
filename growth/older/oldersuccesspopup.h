#pragma once
// The older fortify screen's success pop-up: the fortified item's icon
// under a title over a dark backdrop, closed by OK.

#include <memory>

#include "core/ui/uibase.h"
#include "growth/older/fortifyports.h"
#include "platform/app/life_token.h"

namespace ov {

class OlderSuccessPopup : public UIBase, public FortifySuccessView {
public:
    OlderSuccessPopup(GameContext& context);
    void initialize() override;
    void run() override;
    void showPopup(const plat::Json& item) override;
    void removeAll() override { UIBase::removeAll(); }
    std::shared_ptr<plat::DisplayObject> bgGroup() override { return bg_; }
    std::shared_ptr<plat::DisplayObject> display_obj() override { return UIBase::display_obj(); }
    bool isOpen() const { return open_; }
    void close();

private:
    std::shared_ptr<plat::Group> bg_;
    std::shared_ptr<plat::Sprite> icon_;
    bool open_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
