/*
 * Reads JSON table rows so that absent data gives null or a fallback instead of an error.
 */
#include "online/table_rows.h"

namespace ov {

const plat::Json* findRow(const plat::Json& rows, const std::string& key, const plat::Json& value) {
    if (!rows.is_array()) return nullptr;
    for (const plat::Json& row : rows) {
        const plat::Json* cell = plat::field(row, key);
        // The result points into rows, so it must not be used after rows is changed or destroyed.
        if (cell && plat::strictEquals(*cell, value)) return &row;
    }
    return nullptr;
}

double numberField(const plat::Json& row, const std::string& key, double fallback) {
    const plat::Json* cell = plat::field(row, key);
    // A numeric string such as "3" also gives the fallback.
    return cell && cell->is_number() ? cell->get<double>() : fallback;
}

}  // namespace ov
