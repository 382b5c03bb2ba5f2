/*
 * Takes the place of the objects the battle modules call, by writing each request as text so a
 * test can compare whole call sequences. The fakes are built from a shared log and a name, and the
 * name starts each line, so calls on different objects stay in the order they happened. The pool
 * hands its own log on to the enemies it creates, and linesOf later picks out one object's share.
 * Some fakes also keep the last value or callback they were given, for a test to read or fire.
 */
#pragma once
// Recording fakes of what the older battle modules expect around them: each
// call is one line of a shared log ("setGroundLevel 300", "standMode", ...).

#include <memory>
#include <string>
#include <vector>

#include "battle/older/olderports.h"
#include "platform/json/json_util.h"

namespace ov::testing {

using OlderLog = std::vector<std::string>;

// Uses the platform's number text, not std::to_string, which would give "300.000000" where the
// tests expect "setGroundLevel 300".
inline std::string num(double v) { return plat::numberToText(v); }

// Second base of the fakes, which inherit its constructor and so are built as {log, "pool"}.
// Ownership of the log is shared, so lines stay readable after the object that wrote them is gone.
struct LoggingPart {
    explicit LoggingPart(std::shared_ptr<OlderLog> shared, std::string who)
        : log(std::move(shared)),
          name(std::move(who)) {}
    // The name, one space, then the text: linesOf depends on exactly this shape.
    void note(const std::string& line) const { log->push_back(name + " " + line); }
    std::shared_ptr<OlderLog> log;
    std::string name;
};

class FakeOlderEnemy : public OlderStageEnemy, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    void setGroundLevel(double y) override { note("setGroundLevel " + num(y)); }
    void reset() override { note("reset"); }
    void baseAttack() override { note("baseAttack"); }
    void setKillToClear(bool on) override {
        killToClear = on;
        note(std::string("killToClear ") + (on ? "true" : "false"));
    }
    bool killToClear = false;
};

class FakeOlderPool : public OlderEnemyPool, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    std::shared_ptr<OlderStageEnemy> get(const plat::Json& key) override {
        // Noted before the stock check, so a refused request leaves a line too: with remaining at
        // 2, thirteen requests give thirteen "get" lines but two enemies.
        note("get " + plat::toText(key));
        if (remaining == 0) return nullptr;
        --remaining;
        // The number is the count of enemies held before this one, plus one, so the first is
        // "enemy1". If a test takes an entry out of handedOut, the next enemy can repeat an
        // earlier name.
        auto enemy = std::make_shared<FakeOlderEnemy>(log, "enemy" + std::to_string(handedOut.size() + 1));
        handedOut.push_back(enemy);
        return enemy;
    }
    void killAll() override { note("killAll"); }
    void lumoModeOn() override { note("lumoModeOn"); }
    void lumoModeOff() override { note("lumoModeOff"); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
    int remaining = 1000;
    std::vector<std::shared_ptr<FakeOlderEnemy>> handedOut;
};

class FakeOlderTally : public OlderTally, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    void registerStageTable(const plat::Json& first, const plat::Json& second) override {
        note("registerStageTable " + first.dump() + " " + second.dump());
    }
    void setZeroCountFunc(std::function<void()> func) override {
        // Kept but not called here; a test fires it through zeroCount when it wants the count to
        // reach zero.
        zeroCount = std::move(func);
        note("setZeroCountFunc");
    }
    void setTrigger(const OlderTrigger& t) override {
        // The whole trigger is kept because the log line carries only its distance and tag.
        trigger = t;
        note("setTrigger " + num(t.addDistance) + " " + t.tag);
    }
    void removeTriggerByTag(const std::string& tag) override { note("removeTriggerByTag " + tag); }
    void setSpeed(double speed) override { note("setSpeed " + num(speed)); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
    std::function<void()> zeroCount;
    OlderTrigger trigger;
};

class FakeOlderHero : public OlderHero, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    void standMode() override { note("standMode"); }
    void runMode() override { note("runMode"); }
    void gameCleared() override { note("gameCleared"); }
    void lumoModeOn() override { note("lumoModeOn"); }
    void lumoModeOff() override { note("lumoModeOff"); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
};

class FakeOlderBackground : public OlderBackground, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    // Reading the speed leaves no line in the log. It answers 8 until setSpeed changes it.
    double getSpeed() const override { return speed; }
    void setSpeed(double v) override {
        speed = v;
        note("setSpeed " + num(v));
    }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
    double speed = 8;
};

class FakeOlderMessages : public OlderMessageLine, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    void showSystemMessage(const std::string& text) override { note("showSystemMessage " + text); }
};

class FakeOlderInputBar : public OlderInputBar, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    void visibleOn() override { note("visibleOn"); }
    void visibleOff() override { note("visibleOff"); }
    void setVisible(bool on) override { note(std::string("setVisible ") + (on ? "true" : "false")); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
};

class FakeOlderPanel : public OlderPausable, public LoggingPart {
public:
    using LoggingPart::LoggingPart;
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
};

// The lines of the log that begin with `who`.
inline OlderLog linesOf(const OlderLog& log, const std::string& who) {
    // Searching backwards from position 0 can match only at the start of a line. The space after
    // the name keeps "enemy1" from also taking the lines of "enemy10". The prefix is cut off, so
    // "enemy1 baseAttack" comes back as "baseAttack".
    OlderLog out;
    for (const auto& line : log) {
        if (line.rfind(who + " ", 0) == 0) out.push_back(line.substr(who.size() + 1));
    }
    return out;
}

}  // namespace ov::testing
