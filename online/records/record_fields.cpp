/*
 * Copies, reads and sums fields of JSON records: takeTemplateFields and addNumbers walk the
 * record's own fields and so never add a name, while takeEveryField can, and a source that is no
 * object changes nothing.
 */
#include "online/records/record_fields.h"

namespace ov {

using plat::Json;

void takeTemplateFields(Json& record, const Json& source) {
    if (!source.is_object()) return;
    for (auto& [name, value] : record.items()) {
        const Json* taken = plat::field(source, name);
        if (!taken || taken->is_null() || (taken->is_boolean() && !taken->get<bool>())) continue;
        value = *taken;
    }
}

Json valueIn(const Json& record, const std::string& key) {
    const Json* value = plat::field(record, key);
    return value ? *value : Json();
}

double numberIn(const Json& record, const std::string& key, double fallback) {
    const Json* value = plat::field(record, key);
    return value ? plat::numberOr(*value, fallback) : fallback;
}

void takeEveryField(Json& record, const Json& source) {
    if (!source.is_object()) return;
    for (const auto& [name, value] : source.items()) record[name] = value;
}

void addNumbers(Json& record, const Json& source) {
    if (!source.is_object()) return;
    for (auto& [name, value] : record.items()) {
        const Json* added = plat::field(source, name);
        // Only real numbers on both sides are summed, and the sum is stored as a double: 3 and 4
        // give 7.0, while a text "4" adds nothing.
        if (value.is_number() && added && added->is_number()) value = value.get<double>() + added->get<double>();
    }
}

}  // namespace ov
