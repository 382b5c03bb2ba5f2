// A battle rendered headless on painted placeholder art, mid-stage: the
// background, the hero, a walking enemy and a gold coin each show in their
// frames' colours where they stand.

#include <gtest/gtest.h>

#include <sstream>

#include "actors/enemies/spawnprotocol.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tests/battle/scene/battle_fixture.h"
#include "tests/battle/support/placeholder_pixels.h"

namespace ov::testing {
namespace {

constexpr int kWidth = 960, kHeight = 640;

class BattlePixels : public BattleTest {
protected:
    BattlePixels() {
        placeholder::Job job;
        job.assetsDir = sourceFile("assets");
        job.dataDir = sourceFile("tools/placeholder/data");
        job.outDir = runtime.device().documentsDirectory();
        std::ostringstream quiet;
        job.log = &quiet;
        placeholder::runPasses(job, {"atlas"});
    }

    // Pixels of the frame's colour in a box around (x, y).
    int count(double x, double y, int half, const std::string& frame) const {
        return countFrameColour(pixels, kWidth, kHeight, frame, int(x) - half, int(y) - half, int(x) + half,
                                int(y) + half);
    }

    std::vector<std::uint8_t> pixels;
};

TEST_F(BattlePixels, BackgroundHeroEnemyAndDropShow) {
    plat::Window window("battle test", kWidth, kHeight);
    plat::Renderer renderer(kWidth, kHeight);
    runtime.app().addFrameHook(plat::FramePhase::Render, [&] { renderer.render(runtime.stage()); });
    start(1001);
    ms(500);
    auto enemy = spawnProtocol(manager->parts().pool(), SpawnOrder{50002, 480, 1, 0, 0, "", plat::Json::array()});
    ASSERT_TRUE(enemy);
    ms(1000);
    ASSERT_TRUE(manager->parts().drops().dropItem(*enemy->image(), DropKind::gold, 20));
    auto coin = manager->parts().drops().lastDrop();
    ms(1500);
    pixels = renderer.readPixels();

    // The ground layer of the forest runs along the bottom.
    EXPECT_GT(count(480, 610, 30, "pinkforest00_01") + count(480, 610, 30, "pinkforest00_02"), 500);
    // The hero's legs at its place on the left.
    const auto hero = manager->parts().pc()->image()->getPosition();
    EXPECT_GT(count(hero.x, hero.y + 40, 80, "zuzur_legs"), 100) << hero.x << "," << hero.y;
    // The enemy in the frame its sprite shows.
    auto* sheet = dynamic_cast<imagesheetloader*>(enemy->image().get());
    ASSERT_NE(sheet, nullptr);
    const int frame = sheet->sprite()->sheetFrame();
    char name[32];
    std::snprintf(name, sizeof name, "toffeethief_%02d", frame);
    const auto at = enemy->image()->getPosition();
    EXPECT_GT(count(at.x, at.y, 30, name), 1000) << name << " at " << at.x << "," << at.y;
    // The coin lies on its ground line.
    const auto c = coin->image()->getPosition();
    EXPECT_EQ(coin->state(), DropState::onGround);
    EXPECT_GT(count(c.x, c.y, 15, "icon_gold02"), 300) << c.x << "," << c.y;
}

}  // namespace
}  // namespace ov::testing
