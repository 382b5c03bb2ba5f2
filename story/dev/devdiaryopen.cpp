/*
 * Shows the diary-opened popup over a coloured room with sample data behind it. create builds the
 * popup hidden behind no other step, show runs it when the scene is fully in, and destroy stops it
 * before removing it.
 */
#include "story/dev/devdiaryopen.h"

#include "core/gateway_view.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"
#include "story/dev/storysamples.h"

namespace ov {

void DevDiaryOpenScene::create(const plat::Json&) {
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.diaryopen needs module_network");
    loadSampleHideout(*network, plat::Json::array(), plat::Json::array());
    auto room = std::make_shared<plat::Rect>(960, 640);
    room->setPosition(480, 320);
    room->setFillColor(plat::Color::rgb255(40, 60, 90));
    view().insert(room);
    plat::Runtime& runtime = context_.runtime();
    popup_ = std::make_unique<DiaryOpenPopup>(context_, runtime.app(), *network, runtime.scenes());
    popup_->initialize();
    view().insert(popup_->display_obj());
}

void DevDiaryOpenScene::show(plat::ScenePhase phase, const plat::Json&) {
    // These are diaryId values, not places in the list: 7 is the sample row whose no is 4.
    if (phase == plat::ScenePhase::Did) popup_->run(plat::Json::array({2, 3, 7}));
}

void DevDiaryOpenScene::destroy() {
    // The popup exists only once create has got past its check.
    if (!popup_) return;
    popup_->stop();
    popup_->removeAll();
}

}  // namespace ov
