#pragma once
// What a hero reads of the player state and the downloaded tables: its final
// stats and worn items by hero number, table rows, and the text language.
// The gateway's adapter (herodata_network.h) serves the game; tests use a fake.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

class HeroData {
public:
    virtual ~HeroData() = default;
    // The hero's final stats (finalData).
    virtual plat::Json finalData(int charNo) = 0;
    // Worn items by slot: {"1": item, ..., "7": item}, empty slots absent.
    virtual plat::Json equips(int charNo) = 0;
    // The rows of a downloaded table ("json_stageinfo"); an empty list when it is missing.
    virtual plat::Json tableRows(const std::string& key) = 0;
    // 1 Korean, 2 English.
    virtual int language() = 0;
};

}  // namespace ov
