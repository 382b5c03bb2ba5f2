/*
 * Checks the toffee pet with its shadow and shots, the pet gacha display and the paged pet
 * inventory by running them on a test runtime and reading back positions, visibility, layers and
 * texts. Small fakes stand in for the older actor base, the hero and the pet table, so the ground
 * height, the hero's velocity and the page contents are set here. Each fixture prepares its art or
 * objects first; a test then builds the object, moves time on with ms() or advanceFrames(), and
 * compares the state. Objects are taken down with removeAll(), either by the fixture's destructor
 * or at the end of the test.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "actors/olderpets/pet_toffee.h"
#include "actors/olderpets/petattack.h"
#include "actors/olderpets/petgacha.h"
#include "actors/olderpets/petinven.h"
#include "tests/actors/base/actor_fixture.h"
#include "tools/placeholder/passes.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

// The older actor base as a test gives it: a sprite of the skin's sheet.
class FakeActorBase : public OlderActorBase {
public:
    std::shared_ptr<plat::Sprite> construct(Character& owner, const PetSkin& skin) override {
        auto sheet = loadSheet(owner.context(), skin.imageSheetAtlas, skin.imageSheet);
        auto sprite = std::make_shared<plat::Sprite>(sheet, skin.sequence);
        sprite->setScale(skin.xScale, skin.yScale);
        return sprite;
    }
    void reset(Character&) override { ++resets; }
    // The shadow's height is measured from this value: 480 plus an offset of 10 gives the 490 that
    // the tests expect.
    double groundLevel() const override { return 480; }
    int resets = 0;
};

class FakePetHero : public OlderPetHero {
public:
    // Keeps the pet's callback in place of a real setter, so setVelocity can drive the pet
    // directly. One callback is held; a second call replaces the first.
    void wrapVelocitySetter(std::function<void(double, double)> also) override { alsoFn = std::move(also); }
    void setVelocity(double vx, double vy) {
        if (alsoFn) alsoFn(vx, vy);
    }
    std::function<void(double, double)> alsoFn;
};

// The values are picked to show up in results: xScale -1 mirrors the pet and its shadow offset,
// and a beam of 300 points at 600 a second flies for half a second. maxHp and stun are left out,
// so what the tests read for them does not come from here.
plat::Json petRecord() {
    return {{"skinName", "toffee_normal"},
            {"xScale", -1},
            {"yScale", 1},
            {"fireballDelete", "TRUE"},
            {"arrowDelete", "FALSE"},
            {"obstacleDelete", "FALSE"},
            {"beamSpeed", 600},
            {"beamDistance", 300}};
}

class PetTest : public ActorTest {
protected:
    PetTest() { writeArt("images/etcs/shadow.png"); }
    // Runs before any member or the ActorTest base is destroyed, so the pet is taken down while
    // the layers and runtime still exist. A test that never calls makePet leaves toffee null.
    ~PetTest() override {
        if (toffee) toffee->removeAll();
    }
    // The destructor takes down the pet stored last, so a test that builds another one by itself
    // must call removeAll on it.
    std::shared_ptr<pet_toffee> makePet(plat::Json record = petRecord()) {
        toffee = std::make_shared<pet_toffee>(services, older, globals().resourceDirectory);
        toffee->initialize(hero, layers, record);
        return toffee;
    }

    // Declared ahead of toffee because members are destroyed in reverse order: the fakes handed to
    // the pet outlive the fixture's pointer to it.
    FakeActorBase older;
    FakePetHero hero;
    std::shared_ptr<pet_toffee> toffee;
};

TEST_F(PetTest, BuildsFromItsStatsRecordOnItsLayers) {
    auto p = makePet();
    EXPECT_EQ(p->stats()["maxHp"], 125);  // a default the record leaves alone
    EXPECT_EQ(p->stats()["beamSpeed"], 600);
    EXPECT_DOUBLE_EQ(p->display_image()->xScale(), -1);
    EXPECT_EQ(layers.findObjLayer(*p->display_image()), std::string("pc"));
    ASSERT_TRUE(p->shadow_obj());
    EXPECT_EQ(layers.findObjLayer(*p->shadow_obj()), std::string("shadow"));
    EXPECT_DOUBLE_EQ(p->shadow_obj()->xScale(), 0.3 * -1);
    EXPECT_FALSE(p->shadow_obj()->isVisible());
    EXPECT_EQ(layers.findObjLayer(*p->petAttack()->display_obj()), std::string("pc_attackEffect"));
    EXPECT_EQ(p->petAttack()->imageSheet(), "images/pet/shoot_toffee.png");
    for (const auto& shot : p->petAttack()->shots()) {
        EXPECT_EQ(shot.sprite->sheetFrame(), 5);  // "eff_toffee_01"
        EXPECT_FALSE(shot.sprite->isVisible());
        EXPECT_EQ(shot.sprite->props()["collisionType"], "petAttack");
    }

    p->reset();
    EXPECT_EQ(older.resets, 1);
    EXPECT_DOUBLE_EQ(p->display_image()->x(), 100);
    EXPECT_DOUBLE_EQ(p->display_image()->y(), 450);
    // The shadow's sideways offset of -3 is mirrored by xScale -1, so it stands at 103 rather than
    // 97.
    EXPECT_DOUBLE_EQ(p->shadow_obj()->x(), 100 + -3 * -1);
    EXPECT_DOUBLE_EQ(p->shadow_obj()->y(), 480 + 10);
    EXPECT_TRUE(p->shadow_obj()->isVisible());
}

TEST_F(PetTest, FollowsTheHerosVelocityATenthOfASecondLater) {
    auto p = makePet();
    p->reset();
    hero.setVelocity(600, -120);
    // Half of the delay has passed, so the pet must not have moved yet.
    ms(50);
    EXPECT_DOUBLE_EQ(p->display_image()->x(), 100);
    // At 120 ms the delayed velocity has acted for one frame of a sixtieth of a second: 600 / 60 =
    // 10 to the right and -120 / 60 = -2 upwards.
    ms(70);
    EXPECT_DOUBLE_EQ(p->display_image()->x(), 110);
    EXPECT_DOUBLE_EQ(p->display_image()->y(), 448);
    EXPECT_DOUBLE_EQ(p->shadow_obj()->y(), 490) << "the shadow moves only sideways";
}

TEST_F(PetTest, ShootsOneShotASecondThatFliesItsDistanceAndIsFreed) {
    auto p = makePet();
    p->reset();
    p->run();
    auto inUse = [&] {
        int n = 0;
        for (const auto& shot : p->petAttack()->shots()) n += shot.inUse ? 1 : 0;
        return n;
    };
    // Stops just short of the first second; the next 50 ms carry the clock past it to 1020 ms.
    ms(970);
    EXPECT_EQ(inUse(), 0);
    ms(50);
    ASSERT_EQ(inUse(), 1);
    // Holds on to the pool entry, so the same sprite can be examined after its shot has been
    // freed.
    const auto& first = p->petAttack()->shots()[0];
    EXPECT_TRUE(first.sprite->isVisible());
    ms(480);  // 300 points at 600 a second
    EXPECT_EQ(inUse(), 0);
    EXPECT_DOUBLE_EQ(first.sprite->x(), 400);
    EXPECT_FALSE(first.sprite->isVisible());

    // Ten shots over ten seconds when each outlives the next.
    p->setStat("beamSpeed", 10);
    // At speed 10 a shot needs 300 / 10 = 30 seconds, so none comes back during the test. The
    // clock goes from 1.5 to 11 seconds, which takes in the shots at seconds 2 to 11: ten of them.
    ms(9500);
    EXPECT_EQ(inUse(), 10);
    ms(1000);
    EXPECT_EQ(inUse(), 10) << "an eleventh shot finds no free sprite";
    p->stop();
}

TEST_F(PetTest, AttackRecordDrawsItsDamage) {
    auto p = makePet();
    draws.push(5);
    // The first number comes back as the damage; with 700 queued behind it the hit is not
    // critical.
    draws.push(700);
    const petAttackRecord record = p->petAttack()->getAttackInfo(draws);
    EXPECT_EQ(record.attackName, "pet");
    EXPECT_EQ(record.damage, 5);
    EXPECT_FALSE(record.ifCritical);
    EXPECT_EQ(record.fireballDelete, "TRUE");
    EXPECT_EQ(record.arrowDelete, "FALSE");
    EXPECT_EQ(record.stun, "FALSE");
}

TEST_F(PetTest, ANameThatIsNoPlainFileNameBuildsNoSheet) {
    auto p = makePet();
    petattack shots(runtime);
    // Registers the odd name with a valid skin's data, so the name is known and differs from a
    // working skin just in its path.
    shots.addSkin("../shoot_toffee", shots.skins().at("shoot_toffee"));
    shots.initialize(layers, *p, "../shoot_toffee", "eff_toffee_01");
    EXPECT_TRUE(shots.imageSheet().empty());
    EXPECT_EQ(shots.shots()[0].sprite, nullptr);
    shots.run();
    // Longer than the one-second shot interval, so a shot falls due while the sprites are null.
    ms(1100);  // nothing to shoot with
    shots.removeAll();

    auto owned = std::make_shared<pet_toffee>(services, older, globals().resourceDirectory);
    PetShadow badShadow = *owned->shadow();
    badShadow.filename = "../../shadow.png";
    // The shadow must be swapped before initialize, which builds its sprite from the file name.
    owned->setShadow(badShadow);
    owned->initialize(hero, layers, petRecord());
    EXPECT_EQ(owned->shadow_obj(), nullptr);
    owned->removeAll();
}

class PetGachaTest : public ActorTest {
protected:
    // Both paths start from OV_SOURCE_DIR, which must be set in the environment. The skeletons go
    // into the device's documents directory before a test builds the gacha, and log must live
    // until runPasses returns because job points to it.
    PetGachaTest() {
        writeArt(petgacha::kSheet);
        writeArt("images/ui/fireworks.png");
        placeholder::Job job;
        job.assetsDir = std::string(std::getenv("OV_SOURCE_DIR")) + "/assets";
        job.dataDir = std::string(std::getenv("OV_SOURCE_DIR")) + "/tools/placeholder/data";
        job.outDir = runtime.device().documentsDirectory();
        std::ostringstream log;
        job.log = &log;
        placeholder::runPasses(job, {"skeletons"});
    }
};

TEST_F(PetGachaTest, BuildsEveryPartAndShowsNone) {
    petgacha gacha(context, draws);
    gacha.initialize();
    gacha.run(nullptr, nullptr);
    const auto& children = gacha.display_obj()->children();
    // An assertion that ends the test here, since front() must not be called on an empty list.
    ASSERT_GE(children.size(), 7u);
    EXPECT_EQ(children.front(), gacha.parts().blackBg);
    EXPECT_EQ(gacha.parts().particles->children().size(), 12u);
    EXPECT_FALSE(gacha.parts().particles->isVisible());
    EXPECT_FALSE(gacha.parts().rotationLight->isVisible());
    EXPECT_FALSE(gacha.parts().rotationLight2->isVisible());
    EXPECT_FALSE(gacha.parts().congraturation->display_obj()->isVisible());
    EXPECT_DOUBLE_EQ(gacha.parts().congraturation->display_obj()->y(), 120);
    EXPECT_DOUBLE_EQ(gacha.parts().open1->xScale(), 2);
    EXPECT_EQ(gacha.parts().open1->blendMode(), plat::BlendMode::Screen);
    ASSERT_TRUE(gacha.parts().fireworks);
    for (const auto& sprite : gacha.parts().fireworks->sprites()) EXPECT_FALSE(sprite->isVisible());
    gacha.removeAll();
}

class FakePetTable : public OlderPetTable {
public:
    void initialize(const plat::Json& all) override { initialized = all.size(); }
    // Pages count from 1. Page 3 of 23 pets at ten a page covers indexes 20 to 22, and a page past
    // the end gives an empty array.
    plat::Json getPage(const plat::Json& all, int page, int pageSize) override {
        plat::Json items = plat::Json::array();
        for (int i = (page - 1) * pageSize; i < page * pageSize && i < static_cast<int>(all.size()); ++i) {
            items.push_back(all[i]);
        }
        return items;
    }
    std::string iconOf(const plat::Json& item) const override { return item.value("icon", ""); }
    std::size_t initialized = 0;
};

plat::Json somePets(int n) {
    plat::Json pets = plat::Json::array();
    for (int i = 0; i < n; ++i) pets.push_back({{"icon", i % 2 ? "img_pet_toffee1" : "img_pet_archer1"}});
    return pets;
}

class PetInvenTest : public ActorTest {
protected:
    PetInvenTest() {
        inven.initialize();
        inven.run();
    }
    ~PetInvenTest() override { inven.removeAll(); }
    // Counts visible icons rather than all of them, because a partly filled page hides the slots
    // it does not use.
    int shownIcons() const {
        int n = 0;
        for (const auto& icon : inven.icons()) n += icon->isVisible() ? 1 : 0;
        return n;
    }
    std::vector<std::string> shownNumbers() const {
        std::vector<std::string> out;
        for (const auto& t : inven.numbers()) {
            if (t->isVisible()) out.push_back(t->text());
        }
        return out;
    }
    FakePetTable table;
    petinven inven{context, table};
};

TEST_F(PetInvenTest, PagesOfTenWithArrowsAndNumbers) {
    EXPECT_EQ(inven.currentPage(), 1);
    inven.loadPets(somePets(23));
    EXPECT_EQ(table.initialized, 23u);
    EXPECT_EQ(inven.lastPage(), 3);
    EXPECT_EQ(shownIcons(), 10);
    EXPECT_FALSE(inven.arrows()[0]->isVisible());
    EXPECT_TRUE(inven.arrows()[1]->isVisible());
    EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1", "2", "3"}));

    // Three turns from page 1 would reach page 4; the page stops at the last one, 3, which holds
    // the remaining 23 - 20 = 3 pets.
    for (int i = 0; i < 3; ++i) inven.nextPage();
    EXPECT_EQ(inven.currentPage(), 3);
    EXPECT_EQ(shownIcons(), 3);
    EXPECT_TRUE(inven.arrows()[0]->isVisible());
    EXPECT_FALSE(inven.arrows()[1]->isVisible());
    EXPECT_EQ(shownNumbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(inven.numbers()[2]->text(), "3");
}

TEST_F(PetInvenTest, TheRightArrowTurnsOnAndTheLeftBack) {
    inven.loadPets(somePets(23));
    // Presses and releases at the centre of the arrow's current bounds, then lets one frame pass
    // before the page is checked.
    auto tap = [&](const plat::Button& arrow) {
        const plat::Bounds b = arrow.contentBounds();
        runtime.input().touch(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        runtime.input().touch(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        runtime.app().advanceFrames(1);
    };
    tap(*inven.arrows()[1]);
    EXPECT_EQ(inven.currentPage(), 2);
    tap(*inven.arrows()[1]);
    EXPECT_EQ(inven.currentPage(), 3);
    EXPECT_EQ(shownIcons(), 3);
    tap(*inven.arrows()[0]);
    EXPECT_EQ(inven.currentPage(), 2);
}

TEST_F(PetInvenTest, ExactlyTenPetsLeaveAnEmptySecondPage) {
    inven.loadPets(somePets(10));
    EXPECT_EQ(inven.lastPage(), 2);  // the whole part of 10 / 10, plus one
    // The second page would start at index 10, past the last pet at index 9, so no icon shows.
    inven.nextPage();
    EXPECT_EQ(shownIcons(), 0);
    // Loading an empty list from page 2 brings the last page down to 0 / 10 + 1 = 1, and with a
    // single page neither arrow shows.
    inven.loadPets(plat::Json::array());
    inven.previousPage();
    EXPECT_EQ(inven.lastPage(), 1);
    EXPECT_FALSE(inven.arrows()[0]->isVisible());
    EXPECT_FALSE(inven.arrows()[1]->isVisible());
}

}  // namespace
}  // namespace ov::testing
