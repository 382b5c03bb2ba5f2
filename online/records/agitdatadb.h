#pragma once
// agitdatadb: a hideout level and experience, with earned experience applied
// against what each level needs (the hideout level table).

#include "platform/json/json_util.h"

namespace ov {

class RecordSource;
class VostelDb;

class AgitDataDb {
public:
    // Takes the hideout level table from the main box.
    AgitDataDb(RecordSource& source, const VostelDb& vostel);

    void initialize();
    struct Progress {
        double level;
        double exp;
    };
    Progress earnExp(double amount);

    double level() const { return level_; }
    double exp() const { return exp_; }
    // What the current level needs to climb; 0 ends the climb.
    double needExp() const { return needExp_; }

private:
    double needExpOf(double level) const;

    const VostelDb& vostel_;
    plat::Json rows_;
    double level_ = 0;
    double exp_ = 0;
    double needExp_ = 0;
};

}  // namespace ov
