/*
 * Plays the stage script by distance: a repeating timer adds the scroll speed to distance_, and
 * rows at the head of the queue run once their distance is reached. actionFor turns a row into a
 * closure, or into null to drop it; runEvent calls the closure at once or, when the row's value is
 * "wait", leaves it with the enemy counter. Rows must be registered in rising distance, since only
 * the head is examined. initialize empties the queue, so it comes before registerStageTable.
 */
#include "battle/stage/distancemanager.h"

#include "actors/enemies/spawnprotocol.h"
#include "core/console.h"
#include "platform/storage/file_name.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

double numberField(const plat::Json& row, const std::string& key, double fallback = 0) {
    const plat::Json* value = plat::field(row, key);
    return value ? plat::numberOr(*value, fallback) : fallback;
}

std::string textField(const plat::Json& row, const std::string& key) {
    const plat::Json* value = plat::field(row, key);
    // A JSON null counts as no text, like a missing field.
    return value && !value->is_null() ? plat::toText(*value) : std::string();
}

// A number, or nothing for "full".
std::optional<double> gaugeValue(const plat::Json& row) {
    const plat::Json* value = plat::field(row, "value");
    // A missing value also means full, while one that cannot be read as a number becomes 0.
    if (!value || (value->is_string() && value->get<std::string>() == "full")) return std::nullopt;
    return plat::numberOr(*value, 0);
}

}  // namespace

distanceManager::distanceManager(plat::App& app, plat::Random& random, enemyCounter& counter, EnemyPoolPort& pool,
                                 bossWarning& warning, StageDirector& director)
    : app_(app),
      random_(random),
      counter_(counter),
      pool_(pool),
      warning_(warning),
      director_(director) {}

distanceManager::~distanceManager() { distanceTimer_.cancel(); }

void distanceManager::initialize() {
    overlayPaused_ = warningHeld_ = waitHeld_ = false;
    distanceTimer_.cancel();
    events_.clear();
    // Guarded callbacks from before, such as a warning's end or a waiting row, belong to the
    // cleared queue and must not touch the flags of the next run.
    alive_.renew();
}

void distanceManager::setInit() {
    distance_ = 0;
    speed_ = 1;
    speedMultiple_ = 1;
}

void distanceManager::run() {
    // Two timers at once would move the stage at double speed.
    distanceTimer_.cancel();
    distanceTimer_ = app_.performWithDelay(
        alive_, kTickMs, [this](const plat::TimerEvent&) { tick(); }, 0);
}

void distanceManager::tick() {
    if (ifDistancePaused() || counter_.getIfZeroCountFuncSet()) return;
    distance_ += speed_ * speedMultiple_;
    checkEvent();
}

void distanceManager::registerStageTable(const plat::Json& rows, const plat::Json& items) {
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        plat::Json options = row;
        // Only boss rows carry the drops; actionFor copies them into the spawn order.
        if (textField(row, "value") == "boss") options["items"] = items;
        addEvent(numberField(row, "distance"), textField(row, "eventName"), std::move(options));
    }
}

void distanceManager::addEvent(double distance, const std::string& eventName, plat::Json options) {
    events_.push_back({distance, eventName, std::move(options)});
}

void distanceManager::checkEvent() {
    // Steps need not land on a row's distance: with a step of 1.5 the distance goes from 9 to
    // 10.5, and a row at 10 runs then. Rows passed in the same step run in queue order.
    while (!events_.empty() && events_.front().distance <= distance_) {
        // The row leaves the queue before it runs, so an action that changes or clears the queue
        // cannot invalidate it.
        const Entry head = std::move(events_.front());
        events_.pop_front();
        runEvent(head);
    }
}

std::string distanceManager::textOf(const plat::Json& row) const {
    // Language 2 takes value_eng, falling back to value when it is missing or not a string.
    if (language_ == 2) {
        const plat::Json* english = plat::field(row, "value_eng");
        if (english && english->is_string()) return english->get<std::string>();
    }
    return textField(row, "value");
}

// Reads the row now and captures copies, because a waiting action may run long after the row is
// gone. Capturing d by reference binds to the director itself, so it stays valid after this method
// returns.
std::function<void()> distanceManager::actionFor(const Entry& entry) {
    const plat::Json& row = entry.options;
    const std::string& name = entry.eventName;
    StageDirector& d = director_;
    if (name == "enemyShow") {
        const double rate = numberField(row, "showRate");
        // showRate is a percentage: 37.5 lets draws up to 3750 through. A missing rate reads as 0
        // and never spawns. The draw happens when the row is reached, even if the spawn then
        // waits.
        if (random_.range(1, 10000) > rate * 100) return nullptr;
        const plat::Json* number = plat::field(row, "enemyNo");
        const std::optional<int> enemyNo = number ? plat::readInt(*number) : std::nullopt;
        if (!enemyNo) {
            consolePrint("distanceManager: enemyShow at distance " + plat::numberToText(entry.distance) +
                         " names no enemy it can spawn, skipped");
            return nullptr;
        }
        SpawnOrder order;
        order.enemyNo = *enemyNo;
        order.groundY = numberField(row, "showPosY", 480);
        order.gold = numberField(row, "gold");
        order.exp = numberField(row, "exp");
        order.role = textField(row, "value");
        if (const auto* items = plat::field(row, "items")) order.items = *items;
        return [this, order]() mutable {
            // Read at the spawn, not with the row, so a waiting enemy gets the multiple in force
            // when it appears.
            order.speedMultiple = speedMultiple_;
            spawnProtocol(pool_, order);
        };
    }
    if (name == "bossWarning") {
        return [this] {
            // Set before the warning starts, so that its end callback has the last word however
            // soon it comes.
            warningHeld_ = true;
            warning_.run(alive_.guard([this] { warningHeld_ = false; }));
        };
    }
    if (name == "scrollStop") return [&d] { d.standMode(); };
    if (name == "setScrollSpeed") {
        const double speed = numberField(row, "value");
        return [&d, speed] { d.setScrollSpeed(speed); };
    }
    if (name == "changeBGM") {
        const std::string file = textField(row, "value");
        // The script names a track, never a path.
        if (!plat::isBareName(file)) {
            consolePrint("changeBGM: " + file + " is not a file name, skipped");
            return nullptr;
        }
        return [&d, file] { d.changeBGM(file); };
    }
    if (name == "showMessage") {
        const std::string text = textOf(row);
        return [&d, text] { d.systemMessage(text); };
    }
    if (name == "buttonShow" || name == "buttonHide") {
        const std::string button = textField(row, "value");
        const bool show = name == "buttonShow";
        return [&d, button, show] {
            if (show) return d.buttonShow(button);
            d.buttonHide(button);
            // An attack held at this moment would have no button left to release it.
            if (button == "attackButton") d.offAttack();
        };
    }
    if (name == "messageShow") {
        const std::string text = textOf(row);
        // Message rows reuse the enemy columns: gold holds x and showPosY holds y.
        const double x = numberField(row, "gold"), y = numberField(row, "showPosY");
        return [&d, text, x, y] { d.messageShow(text, x, y); };
    }
    if (name == "messageHide") return [&d] { d.messageHide(); };
    if (name == "setHyperPoint" || name == "setMp" || name == "setHp") {
        const std::optional<double> value = gaugeValue(row);
        if (name == "setHyperPoint") return [&d, value] { d.setHyperPoint(value); };
        if (name == "setMp") return [&d, value] { d.setMp(value); };
        return [&d, value] { d.setHp(value); };
    }
    consolePrint("distanceManager: unknown event " + name + " at distance " + plat::numberToText(entry.distance) +
                 ", skipped");
    return nullptr;
}

void distanceManager::runEvent(const Entry& entry) {
    auto action = actionFor(entry);
    // Tested before the wait, so a dropped row, such as a failed showRate draw, never holds up the
    // stage.
    if (!action) return;
    if (textField(entry.options, "value") != "wait") {
        action();
        return;
    }
    // Raised before the callback is handed over, so a callback that ran at once would still leave
    // it lowered.
    waitHeld_ = true;
    counter_.setZeroCountFunc(alive_.guard([this, action] {
        // Only a running battle goes on: after a defeat or during the clear the row is dropped.
        if (director_.state() != BattleState::init) return;
        action();
        waitHeld_ = false;
    }));
}

// Keeps the queue and the distance, whereas removeAll also empties the queue.
void distanceManager::stop() { distanceTimer_.cancel(); }

void distanceManager::removeAll() { initialize(); }

}  // namespace ov
