#pragma once
// "dev.memories": the memories list over a plain room, on its first page of
// the sample cut-scenes, the first and third opened. Logged in, it lists the
// player's own.

#include <memory>

#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "story/memory/memory.h"
#include "core/game_context.h"

namespace ov {

class DevMemoriesScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.memories";

    explicit DevMemoriesScene(GameContext& context) : context_(context) {}
    // Where a test finds frames on the screenshot (content points).
    static constexpr plat::Point kBackground{480, 600};  // "bg_memories", below the slots
    static constexpr plat::Point kOpenedReplay{400, 200};  // "btn_memories_out" of slot 1
    static constexpr plat::Point kRightArrow{920, 340};  // "btn_azitarrow_out"

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::unique_ptr<Memory> list_;
};

}  // namespace ov
