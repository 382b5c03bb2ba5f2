#pragma once
// "dev.diaryopen": the diary-opened popup over a plain result room, for three
// chapters a clear opened.

#include <memory>

#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "story/diary/diaryopenpopup.h"
#include "core/game_context.h"

namespace ov {

class DevDiaryOpenScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.diaryopen";

    explicit DevDiaryOpenScene(GameContext& context) : context_(context) {}
    // Where a test finds frames on the screenshot (content points).
    static constexpr plat::Point kBook{400, 180};  // "img_diary_opened", left of the icon
    static constexpr plat::Point kRead{580, 560};  // "btn_read_out"
    static constexpr plat::Point kNotRead{380, 560};  // "btn_notread_out"

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::unique_ptr<DiaryOpenPopup> popup_;
};

}  // namespace ov
