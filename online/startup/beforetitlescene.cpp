/*
 * Builds the loader in create and starts it once the scene has fully appeared, so create has to
 * run first.
 */
#include "online/startup/beforetitlescene.h"

#include "core/game_context.h"
#include "platform/runtime/runtime.h"

namespace ov {

void BeforeTitleScene::create(const plat::Json&) {
    loader_ = BeforeTitle::create(services_);
    loader_->initialize();
}

void BeforeTitleScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    // The outcome of the registration is not waited for.
    StartupSystem* system = &services_.system;
    system->registerPush([system] {
        system->alert("푸시 등록이 실패했습니다.", "서버와 연결중에 오류가 발생했습니다. 나중에 다시 시도해 주세요.",
                      "확인", {});
    });
    plat::Runtime* runtime = &services_.context.runtime();
    // The continuation captures the runtime rather than the scene, so it does not depend on this
    // scene still existing.
    loader_->run([runtime] { runtime->scenes().gotoScene(kTitleScene); });
}

}  // namespace ov
