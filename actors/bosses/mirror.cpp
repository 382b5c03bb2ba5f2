#include "actors/bosses/mirror.h"

namespace ov {

Mirror::Mirror(BattleManagerPort& manager)
    : playscenebase(PlaySceneSheets{"images/enemy/mirrorboss.png", "imageAtlases.mirrorboss", {}, {}}),
      manager_(manager) {}

void Mirror::initialize() {
    playscenebase::initialize();
    face = std::make_shared<SpineLoader>();
    SpineOptions options;
    options.jsonFile = "images/enemy/boss_mirror.json";
    options.imageSheet = sheets().imageSheet;
    options.imageSheetLua = sheets().imageSheetLua;
    face->load(1, options);
    display_obj()->insert(face->display_obj());
    face->setPosition(kFaceX, kFaceY);
    removes.push_back(face);
    display_obj()->setVisible(false);
}

void Mirror::show(std::function<void()> emerged) {
    display_obj()->setVisible(true);
    face->show();
    face->setPosition(kEnterX, kFaceY);
    face->addUpdater(kSettleY);
    double velocity = face->getBgVelocity();
    if (velocity == 0) velocity = -kStillApproachSpeed;
    face->setVelocity(XVelocity::of(velocity));
    face->setTrigger(kFaceX, [this, emerged = std::move(emerged)] {
        manager_.standMode();
        face->pauseUpdater();
        ImageSequenceOptions ani;
        ani.name = "animation";
        face->setSequence(ani);
        face->play();
        face->setFuncOnEnd([this, emerged] {
            // Clearing the callback ends this closure: keep what it still needs.
            Mirror* self = this;
            const std::function<void()> done = emerged;
            self->face->setFuncOnEnd(nullptr);
            self->display_obj()->setVisible(false);
            done();
        });
    });
}

void Mirror::reset() {
    if (!face) return;
    face->setFuncOnEnd(nullptr);
    face->removeTrigger();
    face->removeUpdater();
    display_obj()->setVisible(false);
}

void Mirror::removeAll() {
    reset();
    playscenebase::removeAll();
}

}  // namespace ov
