/*
 * Loads two battle tables from JSON into typed rows, one of attack actions and one of base figures
 * for each character. load reads the file and hands its list to the constructor, which checks and
 * converts row by row, so that lookups afterwards need no validation. Required columns go through
 * the helpers below and fail with the column's name; optional ones take a default. Lookups go by
 * character number and search the rows in file order.
 */
#include "battle/contract/charbattlesetting.h"

#include "platform/app/error.h"
#include "platform/storage/json_file.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

const plat::Json& column(const plat::Json& row, const char* name) {
    auto found = row.find(name);
    // The dereference below relies on a failed check not returning.
    plat::check(found != row.end(), std::string("action row without ") + name);
    return *found;
}

double number(const plat::Json& row, const char* name) {
    const auto& v = column(row, name);
    plat::check(v.is_number(), std::string("action row column ") + name + " is not a number");
    return v.get<double>();
}

// Goes through number first, so a missing column, a value that isn't a number and one that toInt
// can't convert each fail with their own message.
int whole(const plat::Json& row, const char* name) {
    const std::optional<int> value = plat::toInt(number(row, name));
    plat::check(value.has_value(), std::string("action row column ") + name + " is out of range");
    return *value;
}

// The flag stays text, and an absent column reads as "FALSE".
std::string flag(const plat::Json& row, const char* name) { return row.value(name, std::string("FALSE")); }

plat::Json readTable(const std::string& path) {
    auto table = plat::readJsonFile(path);
    // A file that can't be read and one whose top level is not a list fail with the same message.
    plat::check(table.has_value() && table->is_array(), path + " is not exist!");
    return *table;
}

}  // namespace

charbattlesetting::charbattlesetting(const plat::Json& rows) {
    plat::check(rows.is_array(), "the action rows are not a list");
    for (const auto& r : rows) {
        plat::check(r.is_object(), "an action row is not a record");
        // Each action row is allocated on its own, so getCharTable can hand out references to it
        // without copying the record.
        auto row = std::make_shared<actionRow>();
        row->characterId = whole(r, "characterId");
        row->actionID = whole(r, "actionID");
        row->attackName = column(r, "attackName").get<std::string>();
        row->increaseType = whole(r, "increaseType");
        row->skillID = whole(r, "skillID");
        row->attackType = whole(r, "attackType");
        row->actionType = whole(r, "actionType");
        row->hyperCharge = number(r, "hyperCharge");
        row->pushX = number(r, "pushX");
        row->pushY = number(r, "pushY");
        // Kept as raw JSON instead of being converted here; an absent column becomes null, so
        // users of the row must deal with both.
        row->stiff = r.value("stiff", plat::Json());
        row->fireballDelete = flag(r, "fireballDelete");
        row->arrowDelete = flag(r, "arrowDelete");
        row->obstacleDelete = flag(r, "obstacleDelete");
        rows_.push_back(std::move(row));
    }
}

charbattlesetting charbattlesetting::load(const std::string& resourceDirectory) {
    return charbattlesetting(readTable(resourceDirectory + "/battle/charbattlesetting.json"));
}

// Returns the character's actions in file order, or an empty list for an unknown number.
std::vector<actionRowRef> charbattlesetting::getCharTable(int charNo) const {
    std::vector<actionRowRef> out;
    for (const auto& row : rows_) {
        if (row->characterId == charNo) out.push_back(row);
    }
    return out;
}

// Only charNo and hyperChargeCount are required here; an absent name or skill name becomes empty
// text.
charbasesetting::charbasesetting(const plat::Json& rows) {
    plat::check(rows.is_array(), "the base rows are not a list");
    for (const auto& r : rows) {
        plat::check(r.is_object(), "a base row is not a record");
        charBaseRow row;
        row.charNo = whole(r, "charNo");
        row.name = r.value("name", std::string());
        row.hyperChargeCount = number(r, "hyperChargeCount");
        row.skill1Name = r.value("skill1Name", std::string());
        row.skill2Name = r.value("skill2Name", std::string());
        row.skill3Name = r.value("skill3Name", std::string());
        rows_.push_back(std::move(row));
    }
}

charbasesetting charbasesetting::load(const std::string& resourceDirectory) {
    return charbasesetting(readTable(resourceDirectory + "/battle/charbasesetting.json"));
}

// The first row with the number wins if there are several, and an unknown number gives null, which
// callers must test. The pointer leads into rows_, so it must not outlive this object.
const charBaseRow* charbasesetting::getCharTable(int charNo) const {
    for (const auto& row : rows_) {
        if (row.charNo == charNo) return &row;
    }
    return nullptr;
}

}  // namespace ov
