/*
 * Puts the diary on screen with a sample player behind it and, in the reading variant, opens a
 * chapter and turns it on by timed taps. create fills the network module and builds the diary,
 * show drives it once the scene is in, and destroy stops it.
 */
#include "story/dev/devdiary.h"

#include "core/gateway_view.h"
#include "core/services/sfx.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"
#include "story/dev/storysamples.h"

namespace ov {

namespace {

constexpr double kAfterTheOpeningFadeMs = 1200;
// Counted from the fade's end: taps 1, 2 and 3 fall at 1300, 1400 and 1500 ms.
constexpr double kTapGapMs = 100;

}  // namespace

void DevDiaryScene::create(const plat::Json&) {
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "the diary scenes need module_network");
    // Chapter 1 open and unread, 2 sealed, 3 locked, 4 (id 7) unsealed.
    loadSampleHideout(*network, plat::Json::parse(R"([{"id": 1}, {"id": 2}, {"id": 7, "diaOpened": true}])"),
                      plat::Json::array());
    auto room = std::make_shared<plat::Rect>(960, 640);
    room->setPosition(480, 320);
    room->setFillColor(plat::Color::rgb255(70, 60, 50));
    view().insert(room);
    context_.sfx().initialize("eventScene");
    marks_ = std::make_unique<VisitMarks>(*network);
    diary_ = std::make_unique<Diary>(context_, context_.runtime().app(), *network, *marks_, pageSets_);
    diary_->initialize();
    view().insert(diary_->display_obj());
}

void DevDiaryScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    diary_->show();
    // Diary::show does not draw the index itself, so refresh must follow it; it also settles which
    // slots tapChapter accepts.
    diary_->refresh();
    if (!reading_) return;
    // Sample chapter 1 has needDia 0, so this opens it without the seal question.
    diary_->tapChapter(1);
    for (int i = 1; i <= kTaps; ++i) {
        context_.app().performWithDelay(scope_, kAfterTheOpeningFadeMs + kTapGapMs * i,
                                        [this](const plat::TimerEvent&) { diary_->reader().advance(); });
    }
}

void DevDiaryScene::destroy() {
    // The delayed taps belong to this scope and use diary_, so it is renewed before the diary is
    // taken down.
    scope_.renew();
    if (!diary_) return;
    diary_->stop();
    diary_->removeAll();
}

}  // namespace ov
