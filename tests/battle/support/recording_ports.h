/*
 * Lets battle code run against ports that do no work of their own but note what was asked of them.
 * A test sets the public fields that steer the answers, runs the code, then compares the log and
 * the kept arguments. Handing one log to several recorders puts their lines in a single order,
 * which separate logs could not show. The enemy counter stays out of the log and keeps only a
 * number.
 */
#pragma once
// Recording stand-ins for the battle manager, the enemy pool and counter and
// the drop pool: each call is appended to a shared log as one line ("addCombo",
// "getGold 15", ...), so a test can compare whole call orders.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/contract/battle_ports.h"

namespace ov::testing {

using CallLog = std::vector<std::string>;

// Reading the state leaves no line, so code may poll it freely without upsetting an expected call
// order.
class RecordingBattleManager : public BattleManagerPort {
public:
    // Without an argument the recorder gets a log of its own; pass the same pointer to several
    // recorders to see their calls interleaved.
    explicit RecordingBattleManager(std::shared_ptr<CallLog> shared = std::make_shared<CallLog>())
        : log(std::move(shared)) {}

    BattleState state() const override { return battleState; }
    void systemMessage(const std::string& text) override { note("systemMessage " + text); }
    void skillShoot(int n) override { note("skillShoot " + std::to_string(n)); }
    void hidePauseButton() override { note("hidePauseButton"); }
    void showPauseButton() override { note("showPauseButton"); }
    void onPause(bool pause) override { note(std::string("onPause ") + (pause ? "true" : "false")); }
    void increaseHit() override { note("increaseHit"); }
    void fullHitEffect() override { note("fullHitEffect"); }
    void gameOver() override { note("gameOver"); }
    void refreshConditionUI() override { note("refreshConditionUI"); }
    void showBerserkFullHit() override { note("showBerserkFullHit"); }
    // The log line carries just the skill id, so the whole entry is kept as well for tests that
    // look at its other fields.
    void setComboCheck(const comboCheckEntry& entry) override {
        comboEntries.push_back(entry);
        note("setComboCheck " + std::to_string(entry.skillId));
    }
    void setEnemySpeedMultiple(std::optional<double> m) override {
        // An empty multiple is logged as "false", which keeps it apart from any number, zero
        // included.
        note("setEnemySpeedMultiple " + (m ? number(*m) : std::string("false")));
    }
    void getExp(double exp) override { note("getExp " + number(exp)); }
    void setIfKilledBoss() override { note("setIfKilledBoss"); }
    void clear() override { note("clear"); }
    void enemyMissed() override { note("enemyMissed"); }
    void standMode() override { note("standMode"); }
    void addCombo() override { note("addCombo"); }
    void resetCombo() override { note("resetCombo"); }
    void showEnemyUi(const enemyInfo& info) override {
        shownInfo.push_back(info);
        note("showEnemyUi " + info.name);
    }
    void getGold(double amount) override { note("getGold " + number(amount)); }

    BattleState battleState = BattleState::init;
    std::vector<comboCheckEntry> comboEntries;
    std::vector<enemyInfo> shownInfo;
    std::shared_ptr<CallLog> log;

    // Shared by the recorders so that a number is spelled the same way in every log line.
    static std::string number(double v);

private:
    void note(std::string line) { log->push_back(std::move(line)); }
};

// Nothing stops the count from going below zero, so one subtraction too many shows as -1.
class RecordingEnemyCounter : public EnemyCounterPort {
public:
    void addEnemyCount() override { ++count; }
    void subtractEnemyCount() override { --count; }
    int count = 0;
};

// The pool makes no enemies itself: a test fills ready beforehand, and the number asked for is
// logged but does not affect which enemy comes out.
class RecordingEnemyPool : public EnemyPoolPort {
public:
    explicit RecordingEnemyPool(std::shared_ptr<CallLog> shared = std::make_shared<CallLog>())
        : log(std::move(shared)) {}

    // Hands out the enemies queued in `ready` in order, then nothing.
    std::shared_ptr<EnemyCharacter> getEnemy(int enemyNo) override;
    // Neither this nor disposeAll touches the queue, so enemies left in ready can still be handed
    // out afterwards.
    void killAll() override { log->push_back("killAll"); }
    void disposeAll() override { log->push_back("disposeAll"); }
    void setSpeedMultiple(std::optional<double> m) override {
        log->push_back("setSpeedMultiple " + (m ? RecordingBattleManager::number(*m) : std::string("false")));
    }
    void setColor(const ColorFade& fade) override;
    void pause() override { log->push_back("pause"); }
    void resume() override { log->push_back("resume"); }

    std::vector<std::shared_ptr<EnemyCharacter>> ready;
    std::shared_ptr<CallLog> log;
};

// A drop is accepted unless full is set, and the caller learns which from the returned bool.
class RecordingDropPool : public DropPoolPort {
public:
    // The position is copied when the drop is made, so it stays as it was even if the source moves
    // later.
    struct Drop {
        DropKind kind;
        plat::Json value;
        double x, y;
    };
    explicit RecordingDropPool(std::shared_ptr<CallLog> shared = std::make_shared<CallLog>())
        : log(std::move(shared)) {}

    bool dropItem(const SpineLoader& source, DropKind kind, const plat::Json& value) override;
    void refreshSpeed() override { log->push_back("refreshSpeed"); }

    std::vector<Drop> drops;
    bool full = false;  // true: every drop is lost
    std::shared_ptr<CallLog> log;
};

}  // namespace ov::testing
