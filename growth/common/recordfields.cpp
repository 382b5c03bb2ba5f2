/*
 * Reads single fields of JSON records, giving a default where the value is absent or of the wrong
 * kind, and names the icon sheet of a hero.
 */
#include "growth/common/recordfields.h"

namespace ov {

double numberField(const plat::Json& record, const std::string& key, double fallback) {
    const plat::Json* value = plat::field(record, key);
    return value ? plat::readNumber(*value).value_or(fallback) : fallback;
}

// Accepts what numberField accepts, then cuts toward zero: 2.9 gives 2. The number has to fit an
// int.
int intField(const plat::Json& record, const std::string& key, int fallback) {
    return static_cast<int>(numberField(record, key, fallback));
}

std::string textField(const plat::Json& record, const std::string& key) {
    const plat::Json* value = plat::field(record, key);
    return value && value->is_string() ? value->get<std::string>() : "";
}

SheetFields itemIconSheet(int hero) {
    SheetFields fields;
    fields.imageSheet = "images/ui/inventoryscene/itemicons_" + std::to_string(hero) + ".png";
    fields.imageSheetLua = "imageAtlases.itemicons_" + std::to_string(hero);
    fields.initIcon = false;  // the widget's own sheet is the icon sheet
    return fields;
}

}  // namespace ov
