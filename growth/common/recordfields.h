#pragma once
// Reading the loosely typed records and table rows the growth screens show,
// and the sheets they share.

#include <string>

#include "core/ui/uibase.h"
#include "platform/json/json_util.h"

namespace ov {

// A number or numeric text of a record; the fallback when absent or not a number.
double numberField(const plat::Json& record, const std::string& key, double fallback = 0);
int intField(const plat::Json& record, const std::string& key, int fallback = 0);
// A text field; "" when absent or not a text.
std::string textField(const plat::Json& record, const std::string& key);

// The item-icon sheet of a hero as a widget's own sheet.
SheetFields itemIconSheet(int hero);

}  // namespace ov
