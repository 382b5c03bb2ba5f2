#pragma once
// agitdatadb: a hideout level and experience, with earned experience applied
// against what each level needs (the hideout level table).

#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;
class VostelDb;

class AgitDataDb {
public:
    // Takes the hideout level table from the main box.
    AgitDataDb(ModuleNetwork& network, const VostelDb& vostel);

    void initialize();
    struct Progress {
        double level;
        double exp;
    };
    Progress earnExp(double amount);

    double level = 0;
    double exp = 0;
    double needExp = 0;

private:
    double needExpOf(double level) const;

    const VostelDb& vostel_;
    plat::Json rows_;
};

}  // namespace ov
