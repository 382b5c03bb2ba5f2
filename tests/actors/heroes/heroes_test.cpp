// The four heroes: golden logs of the hyper shows, berserk, life-steal, the
// skill-2 hang, Zuzur's buff, and the ranged heroes' combo entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "actors/base/condition.h"
#include "actors/effects/attackeffect_zuzur.h"
#include "actors/heroes/berserker.h"
#include "actors/heroes/coil.h"
#include "actors/heroes/elfarcher.h"
#include "actors/heroes/zuzur.h"
#include "tests/actors/heroes/hero_fixture.h"

namespace ov {
namespace {

using testing::HeroTest;

// Extends the shared hero fixture with one helper that flattens a whole hyper into text, so a
// single string comparison covers manager calls, states, effects, backdrop and cut-in together
// with their timing.
class Heroes : public HeroTest {
protected:
    // Runs the hero's hyper at that level for `spanMs` (the runtime's seeded
    // generator places the barrages) and returns, frame by frame, what changed: manager calls, state, effects that came
    // into view (sequence and place), the backdrop and the cut-in.
    std::string hyperShow(int charNo, int levelNow, double spanMs) {
        auto hero = makeHero(charNo);
        hero->run();
        // Exactly `levelNow` full charges are stored, and the hyper started is the highest level
        // they cover, so this number alone picks the level. At 35 points a charge, level 2 means
        // 70 points.
        hero->hudFeed().presetHyperPoint(hero->hudFeed().hyperFullCharge() * levelNow);
        // Calls made while the hero was set up are dropped here, so the text starts with what the
        // hyper itself causes.
        log->clear();
        std::ostringstream out;
        std::size_t logged = 0;
        // Taken before hyper() runs, so a state change made inside that call is still reported at
        // time 0. With the level 3 cut-in the same line appears only at 1000.
        HeroState lastState = hero->state();
        // One flag per pool slot, sized once. The slots are compared by index in every frame, so
        // the pool must keep its size while a show runs.
        std::vector<bool> seen(hero->nodes().attackEffectPool->sprites().size(), false);
        bool backdrop = false, cut = false;
        const int frames = static_cast<int>(spanMs / (1000.0 / 60));
        hero->hyper();
        for (int f = 0; f <= frames; ++f) {
            // Times are computed from the frame number instead of being summed, so rounding errors
            // do not pile up. Frame 1 is 16.67 and prints as 17, frame 7 prints as 117 and frame
            // 179 as 2983.
            const long t = std::lround(f * 1000.0 / 60);
            // `logged` survives from frame to frame, so a call is printed once, under the first
            // frame that sees it. Calls come before state, effects, backdrop and cut-in within a
            // frame, and the golden texts depend on that order.
            for (; logged < log->size(); ++logged) out << t << " " << (*log)[logged] << "\n";
            if (hero->state() != lastState) out << t << " state " << stateName(lastState = hero->state()) << "\n";
            const auto& sprites = hero->nodes().attackEffectPool->sprites();
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                const bool shown = sprites[i]->sprite->isVisible() && sprites[i]->sprite->alpha() > 0;
                // A slot must be both visible and in use to count as shown. Once it is given back
                // its flag falls to false, so a later use of the same slot prints a new line.
                if (shown && !seen[i] && sprites[i]->onUse) {
                    out << t << " show " << sprites[i]->sprite->sequence() << " "
                        << std::lround(sprites[i]->sprite->x()) << "," << std::lround(sprites[i]->sprite->y()) << "\n";
                }
                seen[i] = shown && sprites[i]->onUse;
            }
            if (hero->nodes().attackEffectPool->blackBg()->isVisible() != backdrop) {
                // The tracked flag is flipped inside the expression, which prints the new value
                // and also prepares the comparison for the next frame.
                out << t << " backdrop " << ((backdrop = !backdrop) ? "on" : "off") << "\n";
            }
            if (hero->nodes().cutIn->display_obj()->isVisible() != cut) {
                out << t << " cutin " << ((cut = !cut) ? "on" : "off") << "\n";
            }
            // The clock moves only after sampling, so frame 0 shows what hyper() did at once,
            // before any timer could run.
            ms(1000.0 / 60);
        }
        return out.str();
    }
};

// Character 20003 is left out because its first death turns into berserk instead of ending the
// hero.
TEST_F(Heroes, AHeroKilledDuringItsLevelThreeCutInStaysDead) {
    for (int charNo : {20001, 20002, 20004}) {
        auto hero = makeHero(charNo);
        hero->run();
        hero->hudFeed().presetHyperPoint(hero->hudFeed().hyperFullCharge() * 3);
        log->clear();
        ASSERT_EQ(hero->hyper(), 3) << charNo;
        // 400 ms lies inside the 1000 ms cut-in. The hero has not entered the hyper state yet, and
        // in that state a hit would be refused.
        ms(400);
        // An arrow's flight is not paused with the battle: it lands during the cut-in.
        combatResult arrow;
        arrow.damage = 100000;
        hero->hit(arrow);
        ASSERT_EQ(hero->state(), HeroState::dead) << charNo;
        manager.battleState = BattleState::gameOver;
        // Remembers where the log stood at death, since hidePauseButton and onPause true were
        // rightly logged before it.
        const std::size_t atDeath = log->size();
        // Long enough to outlast the cut-in and the complete level 3 show, so a timer that
        // survived the death would have fired by now.
        ms(8000);
        EXPECT_EQ(hero->state(), HeroState::dead) << charNo;
        const testing::CallLog after(log->begin() + static_cast<long>(atDeath), log->end());
        // These are the calls made when the cut-in hands over or the show ends. The slow-down of
        // the enemies belongs to Zuzur's show, the other two are shared.
        for (const char* call : {"onPause false", "showPauseButton", "setEnemySpeedMultiple 0.02"}) {
            EXPECT_EQ(std::count(after.begin(), after.end(), call), 0) << charNo << " " << call;
        }
        // The gauge is charged at the hand-over from the cut-in and not when hyper() is called, so
        // a death in between leaves all three charges.
        EXPECT_EQ(hero->hudFeed().hyperPoint(), hero->hudFeed().hyperFullCharge() * 3)
            << charNo << ": no hyper was paid for";
        // The manager outlives each hero of the loop, and a hit is ignored once the battle is
        // over, so the next hero needs the initial state back.
        manager.battleState = BattleState::init;
    }
}

TEST_F(Heroes, BerserkerFirstDeathTurnsIntoBerserk) {
    auto hero = makeHero<Berserker>(20003);
    hero->run();
    log->clear();
    // More than the full 1000 HP, so the loss is fatal. The berserk change catches it and leaves
    // 10 percent of 1000, which is 100.
    hero->hudFeed().decreaseHp(5000);
    EXPECT_TRUE(hero->isBerserk());
    EXPECT_NE(hero->state(), HeroState::dead);
    EXPECT_TRUE(hero->moves().isInvincible);
    EXPECT_EQ((*log)[0], "showBerserkFullHit");
    EXPECT_EQ(log->back(), "systemMessage Berserker mode!! The consciousness of Darkness dominates the body.");
    EXPECT_EQ(hero->hp(), 100) << "the berserk condition heals hpIncrease (10) percent";
    // One frame beyond the 2000 ms guard. The second fatal loss then shows that berserk rescues
    // the hero once and not again.
    ms(2000 + 1000.0 / 60);
    EXPECT_FALSE(hero->moves().isInvincible);
    hero->hudFeed().decreaseHp(5000);
    EXPECT_EQ(hero->state(), HeroState::dead);
    EXPECT_EQ(log->back(), "gameOver");
}

TEST_F(Heroes, BerserkerLifeStealHealsOnTheFirstConnectingHitOnly) {
    auto hero = makeHero<Berserker>(20003);
    hero->run();
    // Starts low so that the heal is not cut off at the maximum: 100 plus 20 percent of 1000 gives
    // 300, and a second heal would show as 500.
    hero->setHp(100);
    ASSERT_TRUE(hero->skill(3));
    EXPECT_TRUE(hero->vampire());
    combatResult r;
    hero->attacked(r);
    hero->attacked(r);
    EXPECT_EQ(hero->hp(), 300) << "20 % of 1000, once";
    EXPECT_TRUE(hero->nodes().hpIncreaseIcon->isVisible());

    hero->setState(HeroState::run);
    // Moves are handed out to be edited as a copy and stored again. Clearing the cool-downs lets
    // skill 3 be used a second time without waiting.
    HeroMoves moves = hero->moves();
    std::fill(std::begin(moves.coolTimeSkill), std::end(moves.coolTimeSkill), false);
    hero->setMoves(moves);
    ASSERT_TRUE(hero->skill(3));
    // Life-steal must lapse with the pose even if it was never used, so the late hit below leaves
    // HP at 300.
    ms(1000);  // the skill-3 pose ends on the ground before any hit
    hero->attacked(r);
    EXPECT_EQ(hero->hp(), 300);
}

TEST_F(Heroes, BerserkerSkillTwoHangsUntilItsHandHasStruck) {
    auto hero = makeHero<Berserker>(20003);
    hero->start();
    context.positionUpdater().run();
    hero->run();
    ASSERT_TRUE(hero->jump());
    // Gives the jump time to carry the hero clearly off the ground, so a stop in mid-air can be
    // told from standing.
    ms(200);
    ASSERT_TRUE(hero->skill(2));
    EXPECT_EQ(hero->state(), HeroState::jump);
    // The height at the moment the skill starts is the reference for both checks: within 1 point
    // while hanging, more than 5 points away afterwards. The absolute value accepts rising as well
    // as falling.
    const double y = hero->figure().getPos().y;
    ms(450);
    EXPECT_EQ(hero->image()->spine()->sequenceOptions()->name, "hyper2") << "the loop while the hand strikes";
    EXPECT_NEAR(hero->figure().getPos().y, y, 1) << "hanging";
    hero->attack();  // a swing in the air does not end the hand (noCancel)
    ms(400);
    EXPECT_GT(std::abs(hero->figure().getPos().y - y), 5) << "flying on once the hand has ended";
}

TEST_F(Heroes, ZuzurBuffLetsTheHeroActAtOnce) {
    auto hero = makeHero<Zuzur>(20001);
    hero->run();
    ASSERT_TRUE(hero->skill(3));
    // Skill 3 usually has a state of its own that refuses attacks. Here the hero stays in run,
    // which is why the attack two lines down is accepted as step 1.
    EXPECT_EQ(hero->state(), HeroState::run);
    EXPECT_TRUE(hero->nodes().attackupEff->isVisible());
    EXPECT_EQ(hero->attack().step, 1);
    EXPECT_DOUBLE_EQ(hero->boosts().damageIncrease, 1.0) << "attack up by activeSkillNum3 (100) percent";
    ms(10000 + 600);
    EXPECT_DOUBLE_EQ(hero->boosts().damageIncrease, 0);
}

TEST_F(Heroes, RangedHeroesRegisterTheComboEntryOfTheSecondSkillRow) {
    for (int charNo : {20002, 20004}) {
        // Registration happens while a hero is being made, so the list is emptied first and the
        // count of 1 covers this hero alone.
        manager.comboEntries.clear();
        auto hero = makeHero<Elfarcher>(charNo);
        ASSERT_EQ(manager.comboEntries.size(), 1u) << charNo;
        const comboCheckEntry& entry = manager.comboEntries[0];
        EXPECT_EQ(entry.skillId, 2);
        EXPECT_EQ(entry.multiple, 20);
        EXPECT_EQ(entry.duration, 8000);
        EXPECT_EQ(entry.conditions, (std::vector<int>{6, 7}));
        EXPECT_EQ(entry.info.criticalRateInc, 10);
        EXPECT_EQ(entry.info.criticalDmgInc, 20);
        // Holds for both passes, so the init table of 20004 also carries 20002 and cannot be used
        // to tell the two heroes apart.
        EXPECT_EQ(hero->initTable().characterId, 20002);
    }
    // Without the second row, no entry; without a manager, no call.
    data.tables["json_skillinfo"] = plat::Json::parse(R"([{"skillID": 1, "condition": "2"}])");
    manager.comboEntries.clear();
    makeHero(20002);
    EXPECT_TRUE(manager.comboEntries.empty());
    auto figure = makeFigure(20002);
    figure->setInit(std::nullopt);
    EXPECT_TRUE(manager.comboEntries.empty());
}

struct ShowCase {
    const char* what;
    int charNo, level;
    // Must reach past the end of the show, or its closing lines are missing. Zuzur's level 2 ends
    // at 3700 and runs for 3800; level 3 is the same show moved by the 1000 ms cut-in, hence 4800.
    double spanMs;
    // Compared as one exact string, including the newline after the last entry.
    const char* golden;
};

// Golden logs: time in ms, then what happened. Recorded once from a run that
// was checked against the shows' timetables; a change here is a change of behaviour.
const ShowCase kShows[] = {
    {"Zuzur level 2", 20001, 2, 3800, R"(0 hidePauseButton
0 setEnemySpeedMultiple 0.02
0 state hyper
0 backdrop on
1600 setColor 255 0 600
2983 show hyper 555,270
3200 setColor 0 255 500
3700 setEnemySpeedMultiple false
3700 showPauseButton
3700 state run
3700 backdrop off
)"},
    {"Zuzur level 3", 20001, 3, 4800, R"(0 hidePauseButton
0 onPause true
0 cutin on
1000 onPause false
1000 setEnemySpeedMultiple 0.02
1000 state hyper
1000 backdrop on
1000 cutin off
2600 setColor 255 0 600
3983 show hyper 555,270
4200 setColor 0 255 500
4700 setEnemySpeedMultiple false
4700 showPauseButton
4700 state run
4700 backdrop off
)"},
    {"Berserker level 3", 20003, 3, 3000, R"(0 hidePauseButton
0 onPause true
0 cutin on
1000 onPause false
1000 state hyper
1000 backdrop on
1000 cutin off
1017 show hyper 240,190
1150 show hyper 340,190
1300 show hyper 440,190
1450 show hyper 540,190
1600 show hyper 640,190
1750 show hyper 740,190
1900 show hyper 840,190
2050 show hyper 940,190
2700 showPauseButton
2700 state run
2700 backdrop off
)"},
    {"Elfarcher level 1", 20002, 1, 2700, R"(0 hidePauseButton
0 state hyper
0 backdrop on
17 show hyper 465,380
117 show hyper 564,394
217 show hyper 365,409
317 show hyper 481,383
417 show hyper 536,409
517 show hyper 424,392
617 show hyper 593,403
717 show hyper 537,384
817 show hyper 367,398
917 show hyper 634,351
1017 show hyper 335,364
1117 show hyper 489,409
1217 show hyper 373,364
1317 show hyper 433,396
1417 show hyper 503,363
1517 show hyper 544,399
1617 show hyper 425,409
1717 show hyper 644,400
1817 show hyper 607,362
1917 show hyper 566,361
2017 show hyper 390,373
2600 showPauseButton
2600 state run
2600 backdrop off
)"},
    {"Coil level 1", 20004, 1, 2700, R"(0 hidePauseButton
0 state hyper
0 backdrop on
17 show hyper 465,380
117 show hyper 677,383
217 show hyper 709,366
317 show hyper 377,397
417 show hyper 369,383
517 show hyper 599,399
617 show hyper 635,415
717 show hyper 468,372
817 show hyper 600,383
917 show hyper 675,405
1017 show hyper 553,411
1117 show hyper 372,370
1217 show hyper 559,370
1317 show hyper 658,365
1417 show hyper 494,394
1517 show hyper 586,385
1617 show hyper 519,346
1717 show hyper 423,416
1817 show hyper 507,346
1917 show hyper 706,380
2017 show hyper 384,382
2600 showPauseButton
2600 state run
2600 backdrop off
)"},
};

TEST_F(Heroes, HyperShowsFollowTheirGoldenLogs) {
    for (const ShowCase& c : kShows) EXPECT_EQ(hyperShow(c.charNo, c.level, c.spanMs), c.golden) << c.what;
}

}  // namespace
}  // namespace ov
