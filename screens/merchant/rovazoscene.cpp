/*
 * Shows a closed shop: a clerk between a back and a front picture, one spoken line, and a way back
 * to the previous scene. The scene builds the room in create, holds the back key from the end of
 * show to the start of hide, and takes everything down in destroy. The button on screen and the
 * back key both end in onBack.
 */
#include "screens/merchant/rovazoscene.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/services/ga.h"
#include "online/popups/popup_parts.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// Any language other than English gets the Korean line. It is picked once, when the room is built.
const char* clerkLine(const GatewayView& gateway) {
    return gateway.getLanguage() == kLanguageEnglish
               ? "My, my. It seems fate had its plan for our reunion. But alas, my shop is not yet ready... Stop by "
                 "again, won't you?"
               : "그대와 다시 만나게 되었군요. 하지만 아쉽게도 저 엘브매그의 상점은 아직 준비되지 않았습니다. 부디 "
                 "다시 들려주시길.";
}

}  // namespace

Rovazo::Rovazo(GameContext& context)
    : UIBase(context, {"images/ui/rovazoscene/rovazoscene.png", "imageAtlases.rovazoscene", false}) {}

void Rovazo::initialize() {
    UIBase::initialize();
    auto& root = *display_obj();
    addPicture(root, sheet(), "rovazoshop_b", 480, 320)->setScale(2, 2);
    addPicture(root, sheet(), "img_clerk", 480, 300);
    // Inserted after the clerk so that the counter side of the room overlaps the figure.
    addPicture(root, sheet(), "rovazoshop_f", 480, 520)->setScale(2, 2);
    backButton_ = addButton(root, sheet(), "btn_back_out", "btn_back_press", 60, 50, [this] { onBack(); });
    backButton_->setScale(2, 2);
    addPicture(root, sheet(), "img_inven_speech", 720, 150);
    speechText_ = std::make_shared<plat::Text>(
        plat::TextOptions{clerkLine(context().gateway()), context().mainFont(), 22, 360, 0, plat::TextAlign::Left});
    speechText_->setAnchor(0, 0);
    speechText_->setPosition(550, 90);
    speechText_->setAlpha(0.7);
    root.insert(speechText_);
}

void Rovazo::onBack() {
    auto& scenes = runtime().scenes();
    // With no previous scene to return to, the press does nothing and the shop stays.
    if (!scenes.previousName().empty()) scenes.gotoScene(scenes.previousName());
}

void RovazoScene::create(const plat::Json&) {
    rovazo_.initialize();
    view().insert(rovazo_.display_obj());
    // The mask goes in last to lie over the room's edges.
    frontMask_.initialize(rovazo_.context());
    view().insert(frontMask_.display_obj());
}

void RovazoScene::show(plat::ScenePhase phase, const plat::Json&) {
    // show is called for more than one phase; acting on Did alone records the visit and pushes the
    // back handler once per entry.
    if (phase != plat::ScenePhase::Did) return;
    rovazo_.context().ga().enterScene("rovazoshop/");
    backKey_ = rovazo_.context().state().backKeys.push(BackHandler([this] { rovazo_.onBack(); }, this));
}

void RovazoScene::hide(plat::ScenePhase phase) {
    // Released as the scene starts to leave, so a back press during the change cannot call onBack
    // a second time.
    if (phase == plat::ScenePhase::Will) backKey_.reset();
}

void RovazoScene::destroy() {
    rovazo_.removeAll();
    frontMask_.removeAll();
}

}  // namespace ov
