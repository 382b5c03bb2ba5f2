// "dev.combat" rendered headless on painted placeholder art: at frame 120 the
// combo counter shows in its font's colour at the left, and a hit spark is
// drawn (screen blend) at its place on the enemy.
#include <gtest/gtest.h>

#include <sstream>

#include "actors/dev/devcombatscene.h"
#include "core/globals.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tests/core/ui_fixture.h"
#include "tools/placeholder/passes.h"
#include "tools/placeholder/placeholder_color.h"

namespace ov {
namespace {

constexpr int kWidth = 960, kHeight = 640;

struct Rgb {
    int r, g, b;
};

// Paints the art the scene will load, lends the runtime a physics world, and keeps one frame's
// pixels for at() to look up.
class DevCombatPixels : public testing::UiTest {
protected:
    // The passes run here, before any test body, so the painted atlas and font files are in the
    // documents directory by the time a scene is built. The log is a local stream that swallows
    // the output; job must not be used after the constructor returns.
    DevCombatPixels() {
        runtime.setPhysics(&world);
        placeholder::Job job;
        job.assetsDir = OV_ASSETS_DIR;
        job.dataDir = OV_PLACEHOLDER_DATA_DIR;
        job.outDir = runtime.device().documentsDirectory();
        std::ostringstream log;
        job.log = &log;
        placeholder::runPasses(job, {"atlas", "fonts"});
    }
    // The scene goes first, while the world it was built on still exists. Then the runtime's
    // pointer is cleared, because the member world is destroyed right after this body.
    ~DevCombatPixels() override {
        runtime.scenes().removeScene(DevCombatScene::kName);
        runtime.setPhysics(nullptr);
    }
    // Pixels lie row by row, four bytes each, so (2, 1) starts at byte (960 + 2) * 4 = 3848.
    // Nothing is range-checked: pixels must be filled and the point must lie inside the picture.
    Rgb at(int x, int y) const {
        const auto* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }

    plat::PhysicsWorld world{runtime.app()};
    std::vector<std::uint8_t> pixels;
};

TEST_F(DevCombatPixels, CounterAndSparkShowAtTheirPlaces) {
    plat::Window window("dev.combat test", kWidth, kHeight);
    plat::Renderer renderer(kWidth, kHeight);
    runtime.app().addFrameHook(plat::FramePhase::Render, [&] { renderer.render(runtime.stage()); });
    DevCombatScene* scene = nullptr;
    // The scene manager owns the scene; the raw pointer is only a view of it. It stays null until
    // the factory has run, which is what the later null check proves.
    runtime.scenes().registerScene(DevCombatScene::kName, [&] {
        auto made = std::make_unique<DevCombatScene>(context);
        scene = made.get();
        return made;
    });
    runtime.scenes().gotoScene(DevCombatScene::kName);
    runtime.app().advanceFrames(120);
    pixels = renderer.readPixels();
    ASSERT_NE(scene, nullptr);

    // Seven strikes since the enemy's own reset the combo.
    const auto& text = *scene->combo().mainText();
    EXPECT_EQ(text.text(), "7 h");
    const auto box = text.contentBounds();
    int gold = 0;
    // The box edges are truncated to whole pixels, with the upper edge left out. The box has to
    // lie inside the picture, since at() doesn't clamp.
    for (int y = static_cast<int>(box.yMin); y < static_cast<int>(box.yMax); ++y) {
        for (int x = static_cast<int>(box.xMin); x < static_cast<int>(box.xMax); ++x) {
            const Rgb c = at(x, y);
            // Passes red above 235, green from 176 to 224 and blue below 100. White fails on both
            // green and blue, so bright pixels of other art aren't counted as gold.
            gold += (c.r > 235 && std::abs(c.g - 200) < 25 && c.b < 100) ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 20) << "the counter's gold glyphs at " << box.xMin << "," << box.yMin;

    // The latest spark: at its centre the screen blend is at least its own colour.
    const hiteffect::spark* latest = nullptr;
    // The lowest frame means the spark least far into its sequence. On a tie the one found first
    // stays, because the comparison is strict.
    for (const auto& s : scene->enemy().sparks().sparks()) {
        if (s.inUse && (!latest || s.sprite->frame() < latest->sprite->frame())) latest = &s;
    }
    ASSERT_NE(latest, nullptr);
    const auto& sprite = *latest->sprite;
    // The sheet frame number is put straight after the zero, so frame 3 gives "hiteffect03".
    const auto frameName = "hiteffect0" + std::to_string(sprite.sheetFrame());
    const auto expected = placeholder::placeholderColor(frameName);
    const Rgb c = at(static_cast<int>(sprite.x()), static_cast<int>(sprite.y()));
    // Screen blending gives s + d - s * d / 255, which is never below s: 100 over 50 gives about
    // 130. So the check is one-sided, with 3 left for rounding.
    EXPECT_GE(c.r, expected.r - 3) << frameName;
    EXPECT_GE(c.g, expected.g - 3) << frameName;
    EXPECT_GE(c.b, expected.b - 3) << frameName;
    // Guards against a picture of one bright colour, which would pass the three checks above. A
    // point 150 pixels off on both axes must differ in at least one channel.
    const Rgb beside = at(static_cast<int>(sprite.x()) + 150, static_cast<int>(sprite.y()) + 150);
    EXPECT_FALSE(beside.r == c.r && beside.g == c.g && beside.b == c.b);
}

}  // namespace
}  // namespace ov
