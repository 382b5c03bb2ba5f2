#pragma once
// The skill rows of "json_skillinfo" as the contact dispatch reads them: the
// condition kinds of each row are split once, when the rows are loaded, so
// a strike allocates nothing.

#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace plat {
class Box;
}

namespace ov {

struct skillRow {
    int skillID = 0;
    bool numericId = false;
    std::vector<int> kinds;  // every run of digits of the condition text
    double conditionDuration = 0;
    bool targetsEnemy = false;
};

class skillRows {
public:
    skillRows() = default;
    explicit skillRows(const plat::Json& rows);
    // The rows stored under "json_skillinfo" (none when the table is missing).
    static skillRows fromBox(plat::Box& box);

    // The first row of that skill; nothing (printed as a lookup failure) when none.
    const skillRow* find(int skillId) const;

private:
    std::vector<skillRow> parsed_;
};

}  // namespace ov
