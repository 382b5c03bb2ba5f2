/*
 * Puts a speech bubble, a Yes/No popup and the busy overlay on screen together. The bubble belongs
 * to the scene and is built in create; the popup and the overlay live in the globals and are built
 * in show only if absent. The scene leaves those two in place when it is destroyed.
 */
#include "core/dev/devpopupscene.h"

#include "core/scenery/powerupanimation.h"
#include "core/ui/comm.h"
#include "core/globals.h"
#include "core/ui/popup.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"

namespace ov {

void DevPopupScene::create(const plat::Json&) {
    auto backdrop = std::make_shared<plat::Rect>(plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    backdrop->setPosition(480, 320);
    backdrop->setFillColor(plat::Color::rgb255(60, 110, 90));
    view().insert(backdrop);
    message_ = std::make_shared<Message>(context_);
    message_->initialize();
    view().insert(message_->display_obj());
}

void DevPopupScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    Globals& g = context_.state();
    // An existing popup is reused, so showing the scene again does not build a second one.
    if (!g.popup) {
        g.popup = std::make_shared<Popup>(context_);
        g.popup->initialize();
    }
    if (!g.comm) {
        g.comm = std::make_shared<Comm>(context_, powerUpAnimation);
        g.comm->initialize();
    }
    MessageRequest line;
    line.name = "Dadazed";
    line.text = {"The forest path is blocked.", "Let us go round by the river."};
    line.width = 360;
    line.x = 480;
    line.y = 95;
    message_->show(line);

    PopupRequest question;
    question.subjectText = "잠시 쉴까요?";
    question.mainText = "Ostravine 세계에서의\n모험을 잠시 쉬시겠습니까?";
    g.popup->showYesNoPopup(question);

    g.comm->show();
    g.comm->normalConnecting()->setX(330);
    // Above the dimmed backdrops, so the bubble reads in the same picture.
    context_.runtime().stage().insert(message_->display_obj());
}

void DevPopupScene::destroy() {
    // The bubble was inserted into the stage, outside the scene's view, so it is removed
    // explicitly. It is null if create never ran.
    if (message_) message_->removeAll();
}

}  // namespace ov
