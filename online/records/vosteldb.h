#pragma once
// vosteldb: the hub data layer that the daily purchase-count reset, the
// hideout level helper and the roll book share. It keeps no store of its own:
// the server time and the hideout come from the gateway's player state.

#include <functional>
#include <optional>

#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

class VostelDb {
public:
    explicit VostelDb(ModuleNetwork& network) : network_(network) {}

    // The server clock is the gateway's; known at once.
    void syncServerTime(const std::function<void()>& done) const;
    double getTimeSeconds() const;
    // {agitLevel, agitExp} of the hideout in the player state.
    plat::Json items() const;
    plat::Json getAgitUploadTable() const { return items(); }
    // The backend keeps the hideout itself; there is nothing to upload.
    void uploadObjects(const plat::Json&) const {}

    std::optional<double> goldBoughtTime, fateBoughtTime;
    int canBuyGoldCount = 99, canBuyFateCount = 99;
    int buyGoldUsedCount = 0, buyFateUsedCount = 0;
    bool rolledToday = false;
    int rolledCount = 1;
    bool rollBookShowed = false;

private:
    ModuleNetwork& network_;
};

}  // namespace ov
