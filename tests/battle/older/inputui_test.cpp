#include <gtest/gtest.h>

#include "battle/older/inputui.h"
#include "tests/battle/older/older_fakes.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {
namespace {

// The two skills get different cool-downs and MP costs, so a mix-up between them shows. One hyper
// charge is 20 points. The mp, attackable and hypers fields are open for tests to set and read.
class FakeInputHero : public OlderInputHero {
public:
    double getCoolTime(const std::string& skill) const override { return skill == "skill1" ? 1500 : 1000; }
    double getUseMp(const std::string& skill) const override { return skill == "skill1" ? 3 : 1; }
    double getMaxHyperPoint() const override { return 20; }
    double getMp() const override { return mp; }
    bool isAttackable() const override { return attackable; }
    void hyper() override { ++hypers; }
    plat::DisplayObject& display_obj() override { return *group; }

    double mp = 50;
    bool attackable = true;
    int hypers = 0;
    std::shared_ptr<plat::Group> group = std::make_shared<plat::Group>();
};

// Pins the message language for a bar: 1 gives Korean and 2 gives English, whatever the settings
// on the device.
struct FixedLanguage : LanguageSource {
    explicit FixedLanguage(int l) : language(l) {}
    int getLanguage() const override { return language; }
    int language;
};

// The listeners note both the event they were registered for and the name inside the event, so an
// entry like "skill1 skill1" proves that the two agree. The bar is declared after the hero,
// layers, language and messages that it works with, so it is destroyed before them.
class InputUiTest : public UiTest {
protected:
    InputUiTest() {
        layers.initialize();
        bar.initialize(&layers, hero);
        bar.run();
        for (const char* name : {"attack", "jump", "skill1", "skill2"}) {
            hero.group->addEventListener(name, [this, name](const plat::Json& e) {
                heard.push_back(std::string(name) + " " + plat::toText(e["name"]));
                return false;
            });
        }
    }
    ~InputUiTest() override {
        bar.removeAll();
        layers.removeAll();
    }
    // Delivers the touch straight to the object without a position, so hit testing plays no part.
    // The attack and jump test uses its own helper, which does give a point.
    static void touch(plat::DisplayObject& target) { target.deliverTouch({plat::TouchPhase::Began}); }
    std::string frameOf(const std::shared_ptr<plat::Sprite>& s) const {
        return bar.sheet()->frame(s->sheetFrame()).name;
    }
    double overlay(const inputui::SkillButton& b) const { return b.black->mask()->y; }

    std::shared_ptr<OlderLog> log = std::make_shared<OlderLog>();
    FakeOlderMessages messages{log, "state"};
    FixedLanguage english{2};
    FakeInputHero hero;
    layerSetter layers;
    inputui bar{context, runtime.device().documentsDirectory(), english, messages};
    std::vector<std::string> heard;
};

TEST_F(InputUiTest, MessagesInBothLanguages) {
    FixedLanguage korean{1};
    // This second bar is never initialized: the messages depend on the language source alone. They
    // are numbered from 1, hence the n - 1 into the table.
    inputui other{context, runtime.device().documentsDirectory(), korean, messages};
    const std::pair<const char*, const char*> expected[] = {{"MP가 부족합니다!", "Lack of MP!"},
                                                            {"쿨타임이 남았습니다!", "Cooltime is left!"},
                                                            {"아직 준비되지 않았습니다!", "It's not ready yet!"}};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(other.message(n), expected[n - 1].first);
        EXPECT_EQ(bar.message(n), expected[n - 1].second);
    }
}

TEST_F(InputUiTest, BuildsOnTheBottomLayerWithItsControlsInPlace) {
    EXPECT_EQ(layers.findObjLayer(*bar.display_obj()), std::string("ui_bottom"));
    EXPECT_DOUBLE_EQ(bar.skill1Button().image->x(), 670);
    EXPECT_DOUBLE_EQ(bar.skill2Button().image->x(), 288);
    EXPECT_DOUBLE_EQ(bar.skill1Button().image->xScale(), 1.2);
    EXPECT_DOUBLE_EQ(bar.hyperButton().image->x(), 480);
    EXPECT_DOUBLE_EQ(bar.hyperNumber()->y(), 478);
    // The corner buttons overhang the screen by 31 points.
    const auto attack = bar.attackButton()->contentBounds();
    // The right edge is 960 + 31 = 991 and the bottom edge 640 + 31 = 671. The jump button mirrors
    // this on the left, from -31.
    EXPECT_NEAR(attack.xMax, 991, 0.5);
    EXPECT_NEAR(attack.yMax, 671, 0.5);
    const auto jump = bar.jumpButton()->contentBounds();
    EXPECT_NEAR(jump.xMin, -31, 0.5);
    // The cool-down, cost and full charge must be the values the hero gave at initialize, which is
    // why they match the fake's 1500, 3 and 20.
    EXPECT_EQ(bar.skill1Button().coolTime, 1500);
    EXPECT_EQ(bar.useMp().at("skill1"), 3);
    EXPECT_EQ(bar.hyperButton().fullCharge, 20);
    EXPECT_DOUBLE_EQ(bar.hyperButton().image->mask()->y, inputui::MINMASK);
    EXPECT_DOUBLE_EQ(overlay(bar.skill1Button()), inputui::kOverlayReady);
}

TEST_F(InputUiTest, ASkillDispatchesThenCoolsDown) {
    touch(*bar.skill1Button().image);
    EXPECT_EQ(heard, std::vector<std::string>{"skill1 skill1"});
    // The skill is locked and its overlay goes dark in the same touch that dispatches the event,
    // so a second touch can't slip through before the next frame.
    EXPECT_FALSE(bar.skill1Button().isAvailable);
    EXPECT_DOUBLE_EQ(overlay(bar.skill1Button()), inputui::kOverlayJustUsed);
    EXPECT_EQ(frameOf(bar.skill1Button().image), "skill1_press");
    runtime.app().advanceMs(120);
    EXPECT_EQ(frameOf(bar.skill1Button().image), "skill1_out");

    touch(*bar.skill1Button().image);  // during the cool-down
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(*log, OlderLog{"state showSystemMessage Cooltime is left!"});
    // Together with the 120 ms above this makes 1540 ms since the first touch, just past the 1500
    // ms cool-down. The refused touch in between must not have restarted it.
    runtime.app().advanceMs(1420);
    EXPECT_TRUE(bar.skill1Button().isAvailable);
    EXPECT_DOUBLE_EQ(overlay(bar.skill1Button()), inputui::kOverlayReady);
    touch(*bar.skill1Button().image);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(InputUiTest, NothingHappensWhileTheHeroCannotAttackOrTheBarIsPaused) {
    hero.attackable = false;
    touch(*bar.skill2Button().image);
    // One full charge makes the hyper button available, so the hero's unreadiness is the one thing
    // left to stop it. The empty log shows that this refusal is silent, unlike a cool-down or a
    // lack of MP.
    bar.updateHyperButton(bar.hyperButton().fullCharge);  // charged one level
    touch(*bar.hyperButton().disable);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(hero.hypers, 0);
    hero.attackable = true;
    bar.pause();
    touch(*bar.skill2Button().image);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(bar.attackButton()->isEnabled());
    bar.resume();
    EXPECT_TRUE(bar.attackButton()->isEnabled());
}

TEST_F(InputUiTest, TooLittleMpShowsTheDisabledSkill) {
    // Both the hero's value and the reported amount are set to 2, so the bar sees the same MP
    // whichever of the two it reads.
    hero.mp = 2;  // skill1 costs 3, skill2 1
    hero.group->dispatchEvent("mp", {{"name", "mp"}, {"amount", 2}});
    EXPECT_FALSE(bar.skill1Button().image->isVisible());
    EXPECT_TRUE(bar.skill1Button().disable->isVisible());
    EXPECT_TRUE(bar.skill2Button().image->isVisible());
    touch(*bar.skill1Button().disable);
    EXPECT_EQ(*log, OlderLog{"state showSystemMessage Lack of MP!"});
    // After stop, a report of 10 MP would be enough for skill1's cost of 3. The skill staying
    // hidden shows that the listener is gone.
    bar.stop();  // no longer listens to "mp"
    hero.mp = 10;
    hero.group->dispatchEvent("mp", {{"name", "mp"}, {"amount", 10}});
    EXPECT_FALSE(bar.skill1Button().image->isVisible());
}

// Hyper points against one charge of 20: level, availability, fill and frames.
TEST_F(InputUiTest, TheHyperFillFollowsTheHyperPoints) {
    // The level is the number of whole charges, and the rest moves the mask up by its share of 91
    // from 47. For 70 points that is level 3 with 10 left, half a charge, so 47 - 45.5; for 41 it
    // is level 2 with 1 left, so 47 - 4.55. The last step goes down from 70, so falling values are
    // covered too.
    struct Step {
        double amount;
        int level;
        double offset;
        const char *base, *number;
    } steps[] = {
        {10, 0, 47 - 45.5, "hyper_disable", "bg_hypernumber_1"},
        {25, 1, 47 - 22.75, "btn_hyper_out", "bg_hypernumber_2"},
        {70, 3, 47 - 45.5, "btn_hyper3_out", "bg_hypernumber_4"},
        {41, 2, 47 - 4.55, "btn_hyper2_out", "bg_hypernumber_3"},
    };
    for (const auto& s : steps) {
        hero.group->dispatchEvent("hyperPoint", {{"name", "hyperPoint"}, {"amount", s.amount}});
        // The mask is read after 250 ms, so that any movement towards its new place has finished.
        runtime.app().advanceMs(250);
        EXPECT_EQ(bar.hyperButton().level, s.level) << s.amount;
        EXPECT_EQ(bar.hyperButton().isAvailable, s.level > 0) << s.amount;
        EXPECT_NEAR(bar.hyperButton().image->mask()->y, s.offset, 1e-6) << s.amount;
        EXPECT_EQ(frameOf(bar.hyperButton().disable), s.base) << s.amount;
        EXPECT_EQ(frameOf(bar.hyperNumber()), s.number) << s.amount;
    }
    touch(*bar.hyperButton().disable);
    // The last step left two charges. The first touch calls the hero's hyper once, and the second
    // is refused with a message, although no new hyper point report came in between.
    EXPECT_EQ(hero.hypers, 1);
    EXPECT_EQ(frameOf(bar.hyperButton().disable), "btn_hyper3_press");
    touch(*bar.hyperButton().disable);
    EXPECT_EQ(hero.hypers, 1);
    EXPECT_EQ(*log, OlderLog{"state showSystemMessage It's not ready yet!"});
}

TEST_F(InputUiTest, AttackAndJumpDispatchWhenPressed) {
    // A push button is given a touch at the centre of its bounds, so the point lies inside it even
    // though the corner buttons reach past the screen's edge.
    const auto press = [](plat::Button& b) {
        const auto box = b.contentBounds();
        plat::TouchEvent e;
        e.phase = plat::TouchPhase::Began;
        e.x = (box.xMin + box.xMax) / 2;
        e.y = (box.yMin + box.yMax) / 2;
        b.deliverTouch(e);
    };
    press(*bar.attackButton());
    press(*bar.jumpButton());
    EXPECT_EQ(heard, (std::vector<std::string>{"attack attack", "jump jump"}));
}

}  // namespace
}  // namespace ov::testing
