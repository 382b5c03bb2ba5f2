#pragma once
// The heroes' battle action rows (assets/battle/charbattlesetting.json): one
// row per action of one hero. The shipped values are sample content.

#include <string>
#include <vector>

#include "battle/contract/combat_records.h"
#include "platform/json/json_util.h"

namespace ov {

class charbattlesetting {
public:
    // Rows from a JSON array of row records; raises a ScriptError for a row
    // that is no record or lacks a column the battle reads.
    explicit charbattlesetting(const plat::Json& rows);
    // The file under the resource folder ("battle/charbattlesetting.json").
    static charbattlesetting load(const std::string& resourceDirectory);

    // The rows of one hero in table order; the rows are shared, not copied.
    std::vector<actionRowRef> getCharTable(int charNo) const;
    const std::vector<actionRowRef>& rows() const { return rows_; }

private:
    std::vector<actionRowRef> rows_;
};

// One hero's fixed base row (assets/battle/charbasesetting.json).
struct charBaseRow {
    int charNo = 0;
    std::string name;
    double hyperChargeCount = 0;
    std::string skill1Name, skill2Name, skill3Name;
};

class charbasesetting {
public:
    explicit charbasesetting(const plat::Json& rows);
    static charbasesetting load(const std::string& resourceDirectory);
    // Nothing for a hero without a row.
    const charBaseRow* getCharTable(int charNo) const;

private:
    std::vector<charBaseRow> rows_;
};

}  // namespace ov
