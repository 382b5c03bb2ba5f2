/*
 * Brings a mirror face in from the right, stops the background, plays the face's animation and
 * then reports to the caller. show() chains these steps through an x trigger and an animation end
 * callback, both of which hold the caller's function. reset() breaks that chain at either point,
 * so the function is not called after a release.
 */
#include "actors/bosses/mirror.h"

namespace ov {

Mirror::Mirror(GameContext& context, BattleManagerPort& manager)
    : playscenebase(context, PlaySceneSheets{"images/enemy/mirrorboss.png", "imageAtlases.mirrorboss", {}, {}}),
      manager_(manager) {}

void Mirror::initialize() {
    playscenebase::initialize();
    face_ = std::make_shared<SpineLoader>(context());
    SpineOptions options;
    options.jsonFile = "images/enemy/boss_mirror.json";
    options.imageSheet = sheets().imageSheet;
    options.imageSheetLua = sheets().imageSheetLua;
    face_->load(1, options);
    display_obj()->insert(face_->display_obj());
    face_->setPosition(kFaceX, kFaceY);
    removes.push_back(face_);
    display_obj()->setVisible(false);
}

void Mirror::show(std::function<void()> emerged) {
    display_obj()->setVisible(true);
    face_->show();
    face_->setPosition(kEnterX, kFaceY);
    face_->mover().addUpdater(kSettleY);
    double velocity = face_->mover().getBgVelocity();
    // At velocity 0 the face would never reach kFaceX and the boss would never emerge; the minus
    // sign sends it left.
    if (velocity == 0) velocity = -kStillApproachSpeed;
    face_->mover().setVelocity(XVelocity::of(velocity));
    face_->mover().setTrigger(kFaceX, [this, emerged = std::move(emerged)] {
        manager_.standMode();
        face_->mover().pauseUpdater();
        ImageSequenceOptions ani;
        ani.name = "animation";
        face_->setSequence(ani);
        face_->play();
        face_->setFuncOnEnd([this, emerged] {
            // Clearing the callback ends this closure: keep what it still needs.
            Mirror* self = this;
            const std::function<void()> done = emerged;
            self->face_->setFuncOnEnd(nullptr);
            self->display_obj()->setVisible(false);
            done();
        });
    });
}

void Mirror::reset() {
    // face_ is null until initialize() has run.
    if (!face_) return;
    face_->setFuncOnEnd(nullptr);
    face_->mover().removeTrigger();
    face_->mover().removeUpdater();
    display_obj()->setVisible(false);
}

void Mirror::removeAll() {
    // The face is detached from its callbacks before the base tears the scene down.
    reset();
    playscenebase::removeAll();
}

}  // namespace ov
