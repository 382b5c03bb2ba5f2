#pragma once
// "dev.diary" and "dev.diarypage": the diary over a plain room, on the index
// (chapters locked, open and sealed) or reading the first chapter after a
// few taps. Logged in, it shows the player's own book.

#include <memory>

#include "online/records/visitmarks.h"
#include "platform/app/owner_scope.h"
#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "story/diary/diary.h"
#include "story/diary/pagesets.h"
#include "core/game_context.h"

namespace ov {

class DevDiaryScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.diary";
    static constexpr const char* kPageName = "dev.diarypage";
    // The taps the page scene makes after the opening picture's fade.
    static constexpr int kTaps = 3;
    // Where a test finds frames on the screenshot (content points).
    static constexpr plat::Point kLeftPage{262, 590};  // "img_diary_left", below the slots
    static constexpr plat::Point kSlotPlate{400, 168};  // "bg_diary_title" of slot 1, right of its title
    static constexpr plat::Point kClose{912, 48};  // "btn_X_out"
    static constexpr plat::Point kPicture{820, 560};  // "forest", on the right page
    static constexpr plat::Bounds kRedRun{72, 318, 900, 358};  // around the red run of line 7

    DevDiaryScene(GameContext& context, bool reading) : context_(context), reading_(reading) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    bool reading_;
    PageSets pageSets_;
    std::unique_ptr<VisitMarks> marks_;
    std::unique_ptr<Diary> diary_;
    plat::OwnerScope scope_;
};

}  // namespace ov
