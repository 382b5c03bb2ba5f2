#pragma once
// "dev.olddiary": the older diary screen over sample stand-ins for the old
// globals it names: a local sample network (distance 12,345 m, 80 diamonds,
// chapters 1 to 5 open, 6 too far, 7 to 19 sealed by magic), the game's
// popup, sounds and music.

#include <functional>
#include <memory>

#include "core/backkeys.h"
#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "story/diary_old/diaryscene.h"
#include "core/game_context.h"

namespace ov {

class DevOldDiaryScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.olddiary";

    // Where a test finds pictures on the screenshot (content points).
    static constexpr plat::Point kBook{150, 600};  // "bg_diary", below the titles
    static constexpr plat::Point kBanner{300, 40};  // "bg_boss_total_kr", left of the distance

    explicit DevOldDiaryScene(GameContext& context);
    ~DevOldDiaryScene() override;

    void create(const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    class SampleNetwork;
    class SampleStore;
    class GamePopup;

    std::unique_ptr<SampleNetwork> network_;
    std::unique_ptr<SampleStore> store_;
    std::unique_ptr<GamePopup> popup_;
    std::function<void()> backFunc_;
    BackKeyScope backKey_;
    std::unique_ptr<diary_old::DiaryScene> screen_;
};

}  // namespace ov
