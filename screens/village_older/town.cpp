/*
 * Builds three buttons into one display group that starts hidden, then fades that whole group in
 * on request, so initialize has to run before show or button(n).
 */
#include "screens/village_older/town.h"

#include "online/popups/popup_parts.h"
#include "platform/runtime/runtime.h"

namespace ov {

town::town(GameContext& context) : UIBase(context, {"images/ui/town/town.png", "imageAtlases.town", false}) {}

void town::initialize() {
    UIBase::initialize();
    auto& root = *display_obj();
    // The order of these calls sets the index button(n) takes: 0 pet, 1 inventory, 2 title.
    buttons_.push_back(addButton(root, sheet(), "btn_pet_out", "btn_pet_press", 700, 580, [] {}));
    buttons_.push_back(addButton(root, sheet(), "btn_inven_out", "btn_inven_press", 800, 580,
                                 [this] { runtime().scenes().gotoScene("scene.equipscene.equipscene"); }));
    buttons_.push_back(addButton(root, sheet(), "btn_titleS_out", "btn_titleS_press", 900, 580,
                                 [this] { runtime().scenes().gotoScene("scene.titlescene.titlescene"); }));
    root.setVisible(false);
}

void town::show(double ms) {
    UIBase::show();
    // The tween names only its end value, 1, so alpha is reset here; otherwise a repeated show
    // would start already opaque.
    display_obj()->setAlpha(0);
    plat::TweenParams fade;
    fade.values[plat::TweenProperty::Alpha] = 1;
    fade.time = ms;
    transitions["show"] = runtime().app().tweens().to(scope(), display_obj(), fade);
}

}  // namespace ov
