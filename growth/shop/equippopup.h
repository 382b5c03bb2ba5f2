#pragma once
// equippopup ("EquipPopup"): the equipment shop's diamond box pop-up. Three
// boxes with two buy buttons each (products c and c + 3 of the box table),
// a blinking event mark while the server runs an event on a box, and the
// odds page. A purchase checks the bag and the diamonds, asks the backend for
// the box and reveals the new items in the box-opening overlay.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class GachaPopup;
class ModuleNetwork;

class EquipPopup : public UIBase {
public:
    static constexpr int kBoxes = 3;
    static constexpr double kEventBlinkMs = 1000;
    static constexpr const char* kTag = "equippopup";
    static constexpr const char* kSkin = "diaslotbox";
    static constexpr const char* kVisitKey = "equipShopDiaBox";

    // Reads the box table, the event flags and the odds page's address now.
    EquipPopup(GameContext& context, ModuleNetwork& network);
    ~EquipPopup() override;
    const char* displayName() const override { return "EquipPopup"; }

    void initialize() override;
    void showPopup();
    void onX();
    // Either buy button of a box: its product id.
    void buy(int productId);
    void openOdds();

    // The product behind box c's (1..3) upper or lower button.
    static int productOf(int box, bool lower) { return lower ? box + kBoxes : box; }
    // Box pictures by hero, box 1..3.
    static std::string boxPicture(int hero, int box);

    bool isOpen() const { return display_obj() && display_obj()->isVisible(); }
    const std::array<std::shared_ptr<plat::Sprite>, kBoxes>& eventIcons() const { return eventIcons_; }
    plat::Button& buyButton(int box, bool lower) const {
        return *buttons_[static_cast<std::size_t>(productOf(box, lower) - 1)];
    }
    GachaPopup& gachaPopup() const { return *gachaPopup_; }
    const std::string& oddsUrl() const { return oddsUrl_; }

private:
    struct Product {
        double price = 0, count = 0;
    };
    std::optional<Product> product(int productId) const;
    bool eventOn(int box) const;

    ModuleNetwork& network_;
    plat::Json boxRows_;
    plat::Json events_;
    std::string oddsUrl_;
    std::array<std::shared_ptr<plat::Sprite>, kBoxes> eventIcons_;
    std::array<std::shared_ptr<plat::Button>, 2 * kBoxes> buttons_;
    std::shared_ptr<GachaPopup> gachaPopup_;
    BackKeyScope backKey_;
};

}  // namespace ov
