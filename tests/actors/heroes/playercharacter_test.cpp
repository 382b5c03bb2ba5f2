// The hero base: the input matrix, jumps, skills, the hyper gauge and its
// pause order, HP and MP arithmetic with its HUD events, death, and arming.

#include <gtest/gtest.h>

#include "actors/heroes/elfarcher.h"
#include "tests/actors/heroes/hero_fixture.h"

namespace ov {
namespace {

using testing::HeroTest;
using Hero = HeroTest;

// A hit that carries nothing but damage, so a change in HP comes from that number alone.
combatResult blow(int damage) {
    combatResult r;
    r.damage = damage;
    return r;
}

// Each input is tried from a freshly prepared hero, since an accepted one changes the state and
// spends MP or charges. Everything but the state is made favourable, so a refusal can come only
// from the state.
TEST_F(Hero, EachStateAcceptsTheInputsOfItsColumn) {
    // Base hero (the ranged heroes use its attack): what each input does in each state.
    struct Case {
        HeroState state;
        // The flags stand in the order in which the inputs are tried below. For `hit`, true means
        // that HP went down.
        bool attack, jump, skill, hyper, hit;
    } cases[] = {
        {HeroState::run, true, true, true, true, true},        {HeroState::attack, false, true, true, true, true},
        {HeroState::jump, true, true, true, false, true},      {HeroState::jumpAttack, false, true, false, false, true},
        {HeroState::hyper, false, false, false, false, false}, {HeroState::skill1, false, false, false, false, true},
        {HeroState::skill3, false, false, false, false, true}, {HeroState::dead, false, false, false, false, false},
        {HeroState::none, false, false, false, false, true},
    };
    auto hero = makeHero(20002);
    for (const Case& c : cases) {
        auto reset = [&] {
            // Timers left by the previous input would otherwise run into the next one and could
            // move the hero out of the state being checked.
            hero->cancelTimers();
            hero->setState(c.state);
            HeroMoves moves = hero->moves();
            moves.jumpAble = 1;
            // An accepted skill or hyper leaves the hero guarded, which would make the later hit
            // look refused in states that take it.
            moves.isInvincible = false;
            hero->setMp(hero->stats().maxMp);
            hero->setHp(hero->stats().maxHp);
            // A full gauge leaves the state as the only reason for hyper() to return 0.
            hero->hudFeed().presetHyperPoint(hero->hudFeed().maxHyperPoint());
            std::fill(std::begin(moves.coolTimeSkill), std::end(moves.coolTimeSkill), false);
            hero->setMoves(moves);
        };
        reset();
        EXPECT_EQ(static_cast<bool>(hero->attack()), c.attack) << "attack in " << stateName(c.state);
        reset();
        EXPECT_EQ(hero->jump(), c.jump) << "jump in " << stateName(c.state);
        reset();
        EXPECT_EQ(hero->skill(1), c.skill) << "skill in " << stateName(c.state);
        reset();
        manager.battleState = BattleState::init;
        // hyper() returns the level it started, with 0 for a refusal, so any positive level counts
        // as accepted.
        EXPECT_EQ(hero->hyper() > 0, c.hyper) << "hyper in " << stateName(c.state);
        reset();
        hero->hit(blow(10));
        EXPECT_EQ(hero->hp() < hero->stats().maxHp, c.hit) << "hit in " << stateName(c.state);
    }
}

TEST_F(Hero, RefusedInputsChangeNothing) {
    auto hero = makeHero(20002);
    hero->setState(HeroState::hyper);
    // 100 MP would cover skill 2, which costs 50, so the refusal comes from the state. Unlike a
    // lack of MP, it is silent: the log stays empty.
    hero->setMp(100);
    log->clear();
    EXPECT_FALSE(hero->skill(2));
    EXPECT_FALSE(hero->attack());
    EXPECT_FALSE(hero->jump());
    EXPECT_EQ(hero->hyper(), 0);
    EXPECT_EQ(hero->state(), HeroState::hyper);
    EXPECT_EQ(hero->mp(), 100);
    EXPECT_TRUE(log->empty());
}

TEST_F(Hero, JumpsNeedTheCounterAndEndAtTheFourth) {
    auto hero = makeHero(20002);
    // Landing depends on the figure being moved frame by frame, so the hero is started and the
    // position updater run once before the jump.
    hero->start();
    context.positionUpdater().run();
    hero->run();
    ASSERT_TRUE(hero->jump());
    ms(50);
    // An accepted jump uses up the counter, which comes back 100 ms later. A press at 50 ms is
    // therefore too early.
    EXPECT_FALSE(hero->jump()) << "50 ms after the first";
    ms(50);
    EXPECT_TRUE(hero->jump()) << "100 ms after the first";
    ms(100);
    EXPECT_TRUE(hero->jump()) << "third, 100 ms later";
    ms(100);
    // The waiting time has passed again, so this refusal comes from the limit of three jumps in
    // one flight.
    EXPECT_FALSE(hero->jump()) << "fourth in one flight";
    EXPECT_EQ(hero->state(), HeroState::jump);
    // Down again: the counter starts afresh.
    for (int i = 0; i < 600 && hero->state() != HeroState::run; ++i) ms(1000.0 / 60);
    EXPECT_EQ(hero->state(), HeroState::run);
    EXPECT_EQ(hero->moves().jumpAble, 1);
    EXPECT_TRUE(hero->jump());
}

// When MP and cool-down both forbid a skill, the cool-down text wins and is the only one shown.
TEST_F(Hero, SkillRefusalsShowTheirTextCoolDownFirst) {
    struct Case {
        int language;
        const char* coolDown;
        const char* lackOfMp;
    } cases[] = {{2, "Cooltime is left!", "Lack of MP!"}, {1, "쿨타임이 남았습니다!", "MP가 부족합니다!"}};
    for (const Case& c : cases) {
        data.lang = c.language;
        auto hero = makeHero(20002);  // skill 2 costs 50, cools down 6000 ms
        recordHud(*hero);
        hero->run();
        // One point short of the price of 50, the closest value that must still be refused. The
        // refusal may neither spend MP nor start the cool-down.
        hero->setMp(49);
        log->clear();
        EXPECT_FALSE(hero->skill(2));
        EXPECT_EQ(hero->mp(), 49);
        EXPECT_TRUE(hud.empty());
        EXPECT_FALSE(hero->moves().coolTimeSkill[2]);
        EXPECT_EQ(*log, (testing::CallLog{std::string("systemMessage ") + c.lackOfMp}));

        hero->setMp(200);
        ASSERT_TRUE(hero->skill(2));
        // Back to run, because the skill state itself would refuse the next press without any
        // text.
        hero->run();
        // Now both reasons hold at once, which makes the order of the two checks visible.
        hero->setMp(0);
        log->clear();
        EXPECT_FALSE(hero->skill(2));
        EXPECT_EQ(*log, (testing::CallLog{std::string("systemMessage ") + c.coolDown}));
        // The recorder is shared by both languages, and the next pass expects it to be empty
        // before its first skill.
        hud.clear();
    }
}

TEST_F(Hero, AnAcceptedSkillPaysCoolsDownAndGuardsFor1000Ms) {
    auto hero = makeHero(20002);
    recordHud(*hero);
    hero->run();
    log->clear();
    ASSERT_TRUE(hero->skill(1));  // 20 MP, 1000 ms
    EXPECT_EQ(hud, (std::vector<std::string>{"mp 180"}));
    EXPECT_EQ(log->front(), "skillShoot 1");
    EXPECT_TRUE(hero->moves().isInvincible);
    EXPECT_TRUE(hero->moves().coolTimeSkill[1]);
    // The guard is restarted by the second skill and not merely left running. The first would end
    // at 1000 and the second ends at 1400, so the hero is still guarded at 1200 and free at 1450.
    ms(400);
    hero->setState(HeroState::run);
    ASSERT_TRUE(hero->skill(3));  // a second skill 400 ms later
    ms(800);
    EXPECT_TRUE(hero->moves().isInvincible) << "1200 ms after the first, 800 after the second";
    ms(250);
    EXPECT_FALSE(hero->moves().isInvincible);
    EXPECT_FALSE(hero->moves().coolTimeSkill[1]);
}

// Levels 1 and 2 both cost a single charge; level 3 costs all three. So 70 points start level 2
// and leave 35, 104 leave 69, and 105 leave 0. Below 35 nothing starts and nothing is spent.
TEST_F(Hero, HyperLevelsCostAndCap) {
    struct Case {
        double points;
        int level;
        double left;
    } cases[] = {{59, 1, 24}, {70, 2, 35}, {104, 2, 69}, {105, 3, 0}, {29, 0, 29}};  // Elfarcher: 35 a charge
    for (const Case& c : cases) {
        auto hero = makeHero(20002);
        hero->run();
        hero->hudFeed().presetHyperPoint(c.points);
        EXPECT_EQ(hero->hyper(), c.level) << c.points;
        // Level 3 pays only when the cut-in is over, so the gauge is read after that moment for
        // every row.
        ms(1100);  // the level-3 cut-in hands over after 1000 ms
        EXPECT_DOUBLE_EQ(hero->hudFeed().hyperPoint(), c.left) << c.points;
    }
    auto hero = makeHero(20002);
    // 500 points are far more than fit: the gauge stops at 3 times 35, which is 105.
    hero->hudFeed().increaseHyperPoint(500);
    EXPECT_DOUBLE_EQ(hero->hudFeed().hyperPoint(), 105) << "gains stop at three charges";
}

TEST_F(Hero, LevelThreeHyperPausesPlaysTheCutInThenBegins) {
    auto hero = makeHero(20002);
    recordHud(*hero);
    hero->run();
    hero->hudFeed().presetHyperPoint(105);
    log->clear();
    EXPECT_EQ(hero->hyper(), 3);
    // The pause button is hidden before the battle is paused, and the comparison covers this order
    // as well.
    EXPECT_EQ(*log, (testing::CallLog{"hidePauseButton", "onPause true"}));
    EXPECT_EQ(hero->state(), HeroState::run) << "the hyper waits for the cut-in";
    EXPECT_TRUE(hero->nodes().cutIn->display_obj()->isVisible());
    // One frame beyond the cut-in. The battle runs again by then, but the pause button stays
    // hidden until the hyper itself has ended.
    ms(1000 + 1000.0 / 60);
    EXPECT_EQ(*log, (testing::CallLog{"hidePauseButton", "onPause true", "onPause false"}));
    EXPECT_EQ(hero->state(), HeroState::hyper);
    EXPECT_TRUE(hero->moves().isInvincible);
    EXPECT_TRUE(hero->nodes().attackEffectPool->blackBg()->isVisible());
    // A single event for the whole price: the gauge goes from 105 to 0 in one step.
    EXPECT_EQ(hud, (std::vector<std::string>{"hyperPoint 0"}));
    ms(5600);
    EXPECT_EQ(hero->state(), HeroState::run);
    EXPECT_FALSE(hero->moves().isInvincible);
    EXPECT_EQ(log->back(), "showPauseButton");
    EXPECT_FALSE(hero->nodes().attackEffectPool->blackBg()->isVisible());
}

TEST_F(Hero, HyperEndsWithTheMpRefund) {
    // Set before the hero is made, so that it goes into the hero's stats. The expected refund of
    // 31 is a fifth of 155.
    data.base["mp"] = 155;
    auto hero = makeHero(20002);
    hero->run();
    hero->setMp(0);
    hero->hudFeed().presetHyperPoint(35);
    ASSERT_EQ(hero->hyper(), 1);
    // A level 1 show of this hero lasts 2600 ms, and the refund comes at its end.
    ms(2700);
    EXPECT_EQ(hero->mp(), 31);
    EXPECT_TRUE(hero->nodes().hyperMpRecoveryIcon->isVisible());
}

// Each accepted change through the HUD feed yields one event, even if the value stays the same,
// while a refused one yields none. The expected list therefore has fewer entries than there are
// calls.
TEST_F(Hero, HpMpAndHyperArithmeticReportsEachChange) {
    auto hero = makeHero(20002);
    recordHud(*hero);
    ActorStats stats = hero->stats();
    stats.maxHp = 200;
    hero->setStats(stats);
    // Setting HP on the hero itself is silent. The first expected "hp 100" comes from the gain of
    // 0.4 below, reported as a whole number.
    hero->setHp(100);
    hero->hudFeed().increaseHp(0.4);
    hero->hudFeed().increaseHp(0.5);
    // Gains stop at the maximum of 200. The call without a value that follows reports 200 once
    // more.
    hero->hudFeed().increaseHp(500);
    hero->hudFeed().setHp(std::nullopt);
    // The bonus is a percentage added to each gain: 1 point becomes 1.1.
    hero->hudFeed().setChargeBonus(10);
    hero->hudFeed().increaseHyperPoint(1);
    hero->hudFeed().increaseMp(1000);
    // One more than the 200 MP held, so nothing is taken and no event is sent.
    EXPECT_FALSE(hero->hudFeed().decreaseMp(201));
    EXPECT_TRUE(hero->hudFeed().decreaseMp(50));
    hero->hudFeed().setMp(3);
    EXPECT_EQ(hud, (std::vector<std::string>{"hp 100", "hp 101", "hp 200", "hp 200", "hyperPoint 1.1", "mp 200",
                                             "mp 150", "mp 3"}));
}

TEST_F(Hero, DecreaseHpKillsButSetHpZeroDoesNot) {
    auto hero = makeHero(20002);
    recordHud(*hero);
    hero->run();
    // Only a loss through decreaseHp() looks for death. Writing zero directly leaves the hero
    // running, so code that wants to kill must not use this setter.
    hero->hudFeed().setHp(0);
    EXPECT_EQ(hero->state(), HeroState::run);
    hero->setHp(120);
    log->clear();
    // Larger than the 120 HP left, and the reported value stops at 0 instead of going negative.
    hero->hudFeed().decreaseHp(500);
    EXPECT_EQ(hud.back(), "hp 0");
    EXPECT_EQ(hero->state(), HeroState::dead);
    EXPECT_EQ(*log, (testing::CallLog{"gameOver"}));
    EXPECT_TRUE(hero->alive()) << "the hero's death leaves the actor base alone";
    EXPECT_EQ(hero->image()->spine()->sequenceOptions()->name, "die1");
    // The falling pose plays for 1000 ms and then gives way to the lying one; the extra frame
    // makes sure the change has happened.
    ms(1000 + 1000.0 / 60);
    EXPECT_EQ(hero->image()->spine()->sequenceOptions()->name, "die2");
}

TEST_F(Hero, AHitIsTakenCountedAndFlashedUnlessGuardedOrOver) {
    auto hero = makeHero(20002);
    hero->run();
    log->clear();
    hero->hit(blow(30));
    EXPECT_EQ(hero->hp(), 970);
    EXPECT_EQ(*log, (testing::CallLog{"increaseHit", "fullHitEffect"}));
    for (BattleState over : {BattleState::cleared, BattleState::gameOver}) {
        manager.battleState = over;
        hero->hit(blow(30));
        EXPECT_EQ(hero->hp(), 970);
    }
    // Undoes the finished battle, so that the guard alone can explain why the next hit costs
    // nothing.
    manager.battleState = BattleState::init;
    hero->setInvincible();
    hero->hit(blow(30));
    EXPECT_EQ(hero->hp(), 970);
    EXPECT_TRUE(hero->autoGuardEffect()->isVisible()) << "invincible: only the guard spark";
}

TEST_F(Hero, ArmingTakesTheFinalStatsAndTheRecommendedPower) {
    data.tables["json_stageinfo"] = plat::Json::parse(R"([
        {"stageID": 1, "recommendAtt": 125, "recommendDef": 60},
        {"stageID": 2, "recommendAtt": "113.6363", "recommendDef": "50"},
        {"stageID": 3, "recommendAtt": 100, "recommendDef": 40},
        {"stageID": 4, "recommendAtt": "", "recommendDef": 10}])");
    struct Case {
        std::optional<int> stage;
        double atk, def;
    } cases[] = {{std::nullopt, 1, 1}, {1, 1, 3}, {2, 1.3, 1}, {3, 1.3, 0.3}, {4, 1, 1}, {9, 1, 1}};
    // The same hero is armed again for each row, so a factor from one stage must not leak into the
    // next: stage 1 raises defence to 3 and stage 2 brings it back to 1.
    auto hero = makeHero(20002, false);
    for (const Case& c : cases) {
        // With no stage given, or a stage number that has no row, such as 9, both factors stay at
        // 1. Numbers in the table may be written as text, as in the row of stage 2.
        hero->setInit(c.stage);
        EXPECT_DOUBLE_EQ(hero->stats().atkStatus, c.atk) << (c.stage ? *c.stage : 0);
        EXPECT_DOUBLE_EQ(hero->stats().defStatus, c.def) << (c.stage ? *c.stage : 0);
    }
    EXPECT_EQ(hero->stats().maxHp, 1000);
    EXPECT_EQ(hero->hp(), 1000);
    EXPECT_EQ(hero->stats().criticalDmg, 50);
    EXPECT_FALSE(hero->stats().attributeIncrease.has_value()) << "no attack element";
    EXPECT_EQ(hero->stats().actionResistTable.size(), 3u);
    EXPECT_DOUBLE_EQ(hero->autoAttackDelay(), 170);
}

TEST_F(Hero, SkillAndHyperRowsScaleBySkillValues) {
    // The skill values are read from the base data, so they are changed before the hero is made.
    data.base["active_skill1_value"] = 150;
    data.base["hyper_skill_value"] = 50;
    auto hero = makeHero(20002);
    actionRow skill1;
    skill1.attackName = "skill1";
    // The increase type chooses which skill value scales the row, 1 for the skill and 2 for the
    // hyper. The plain row at the end sets none and gives 100 to 150.
    skill1.increaseType = 1;
    EXPECT_EQ(hero->getAttackDamage(skill1), (std::pair<double, double>{300, 450}));
    actionRow hyperRow;
    hyperRow.attackName = "hyper";
    hyperRow.increaseType = 2;
    EXPECT_EQ(hero->getAttackDamage(hyperRow), (std::pair<double, double>{500, 1000}));
    actionRow plain;
    plain.attackName = "atk";
    EXPECT_EQ(hero->getAttackDamage(plain), (std::pair<double, double>{100, 150}));
}

TEST_F(Hero, AKilledGroundAttackKeepsItsDeathPose) {
    auto hero = makeHero(20002);
    hero->run();
    ASSERT_TRUE(hero->attack());
    hero->hudFeed().decreaseHp(5000);
    // Long enough for the end of the attack pose to come due after the death. It must not put the
    // hero back into run, and the death poses must go on to the second one.
    ms(1100);
    EXPECT_EQ(hero->state(), HeroState::dead);
    EXPECT_EQ(hero->image()->spine()->sequenceOptions()->name, "die2");
}

TEST_F(Hero, StandModeRunModeAndTheClearRun) {
    auto hero = makeHero(20001);
    hero->start();
    context.positionUpdater().run();
    hero->run();
    hero->standMode();
    EXPECT_EQ(hero->image()->spine()->sequenceOptions()->name, "atk_std");
    hero->runMode();
    EXPECT_EQ(hero->image()->spine()->sequenceOptions()->name, "move");
    const double x = hero->figure().getPos().x;
    hero->gameCleared();
    ms(500);
    // 500 ms are about 30 frames, and one may pass before the run starts. The expected 232 points
    // allow 16 either way, which is two frames of movement.
    EXPECT_NEAR(hero->figure().getPos().x - x, 8 * 29, 8 * 2) << "8 points a frame to the right";
    hero->stop();
    EXPECT_FALSE(hero->image()->spine()->isPlaying());
}

}  // namespace
}  // namespace ov
