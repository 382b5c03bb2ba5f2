/*
 * Validates a backend reply by walking its JSON and raising at the first part that has the wrong
 * shape. checkUserData starts at the top and hands each nested record to the helpers, which pass a
 * dotted path along so that the error names the exact field. Nothing is changed or repaired on the
 * way. Optional parts are checked only when present, while user, its objectId and time are
 * required.
 */
#include "online/gateway/reply_shape.h"

#include <cmath>
#include <set>

#include "platform/app/error.h"

namespace ov {

using plat::Json;

namespace {

const std::set<std::string>& numericFields() {
    static const std::set<std::string> names = {
        "hunting_ticket", "rolled_count",     "buystamina_count",  "gold",
        "cash",           "e_stone",          "stamina",           "stamina_chargedAt",
        "buygold_count",  "flatRateDayCount", "last_sn_time",      "exp",
        "level",          "acc_level",        "awake_count",       "code",
        "skill_point",    "package_lv",       "last_rebirth_time", "maxInventoryCount"};
    return names;
}

[[noreturn]] void refuse(const std::string& what) { plat::raise("unexpected reply from the server: " + what); }

// A null pointer is refused as well. Since refuse never returns, callers may dereference the value
// after this call.
void checkObject(const Json* value, const std::string& name) {
    if (!value || !value->is_object()) refuse(name + " is not a record");
}

void checkListOfRecords(const Json* list, const std::string& name) {
    // An absent list is accepted, and so is an empty one.
    if (!list) return;
    if (!list->is_array()) refuse(name + " is not a list");
    for (const Json& entry : *list) {
        if (!entry.is_object()) refuse(name + " holds something that is not a record");
    }
}

// The numbers of one record: present numeric fields must be counts.
void checkNumbers(const Json& record, const std::string& where) {
    // Looks at this record's own fields only. Names outside numericFields pass unchecked, and
    // nested records need a call of their own.
    for (const auto& [name, value] : record.items()) {
        if (isNumericField(name)) checkCount(value, where + "." + name);
    }
}

void checkHero(const Json& hero, const std::string& where) {
    checkNumbers(hero, where);
    if (const Json* skills = plat::field(hero, "skills")) {
        checkObject(skills, where + ".skills");
        // Skill names are not in numericFields, so every entry is checked as a count whatever its
        // key.
        for (const auto& [name, level] : skills->items()) checkCount(level, where + ".skills." + name);
    }
    checkListOfRecords(plat::field(hero, "stages"), where + ".stages");
}

}  // namespace

bool isNumericField(const std::string& name) { return numericFields().count(name) != 0; }

void checkCount(const Json& value, const std::string& name) {
    if (!value.is_number()) refuse(name + " is not a number");
    const double number = value.get<double>();
    // Both bounds are allowed: 2147483647 passes and 2147483648 is refused. NaN compares false
    // with either bound, so only the isfinite test catches it. Fractions are not refused.
    if (!std::isfinite(number) || number < 0 || number > kLargestCount) refuse(name + " is out of range");
}

void checkUserData(const Json& userData) {
    checkObject(&userData, "the state");
    const Json* user = plat::field(userData, "user");
    checkObject(user, "user");
    const Json* id = plat::field(*user, "objectId");
    // The string test has to precede get_ref, which throws on a value of another type.
    if (!id || !id->is_string() || id->get_ref<const std::string&>().empty()) refuse("user.objectId is missing");
    checkNumbers(*user, "user");
    if (const Json* items = plat::field(*user, "items")) {
        checkObject(items, "user.items");
        for (const auto& [name, count] : items->items()) checkCount(count, "user.items." + name);
    }
    if (const Json* events = plat::field(*user, "ifShowedEvent")) checkObject(events, "user.ifShowedEvent");
    if (const Json* azit = plat::field(*user, "azitPointer")) {
        checkObject(azit, "user.azitPointer");
        checkNumbers(*azit, "user.azitPointer");
        checkListOfRecords(plat::field(*azit, "diary_info"), "user.azitPointer.diary_info");
        checkListOfRecords(plat::field(*azit, "eventscene_info"), "user.azitPointer.eventscene_info");
    }
    if (const Json* hero = plat::field(*user, "currentCharacterPointer")) {
        checkObject(hero, "user.currentCharacterPointer");
        checkHero(*hero, "user.currentCharacterPointer");
    }
    // The heroes sit under fixed keys of user and get the same checks as the current one; a hero
    // that is absent is skipped.
    for (const char* code : {"char20001", "char20002", "char20003", "char20004"}) {
        if (const Json* hero = plat::field(*user, code)) {
            checkObject(hero, std::string("user.") + code);
            checkHero(*hero, std::string("user.") + code);
        }
    }
    checkListOfRecords(plat::field(userData, "equipment"), "equipment");
    // Tested apart from the count, because checkCount takes a reference and cannot be given an
    // absent value.
    const Json* time = plat::field(userData, "time");
    if (!time) refuse("time is missing");
    checkCount(*time, "time");
}

}  // namespace ov
