/*
 * Writes the log lines of the recording pools and serves their prepared results: queued enemies
 * are handed out from the front, and drops are kept with the position of their source.
 */
#include "tests/battle/support/recording_ports.h"

#include "core/scenery/spineloader.h"

namespace ov::testing {

std::string RecordingBattleManager::number(double v) { return plat::numberToText(v); }

std::shared_ptr<EnemyCharacter> RecordingEnemyPool::getEnemy(int enemyNo) {
    log->push_back("getEnemy " + std::to_string(enemyNo));
    if (ready.empty()) return nullptr;
    auto next = ready.front();
    ready.erase(ready.begin());
    return next;
}

void RecordingEnemyPool::setColor(const ColorFade& fade) {
    log->push_back("setColor " + RecordingBattleManager::number(fade.startColor) + " " +
                   RecordingBattleManager::number(fade.endColor) + " " + RecordingBattleManager::number(fade.time));
}

bool RecordingDropPool::dropItem(const SpineLoader& source, DropKind kind, const plat::Json& value) {
    // Indexed by the enum's value, so the order must match DropKind.
    static constexpr const char* names[] = {"gold", "equipment", "etc"};
    log->push_back(std::string("dropItem ") + names[static_cast<int>(kind)] + " " + value.dump());
    // The call is already logged here, so a refused drop leaves a line but no entry in drops.
    if (full) return false;
    const auto at = source.getPosition();
    drops.push_back({kind, value, at.x, at.y});
    return true;
}

}  // namespace ov::testing
