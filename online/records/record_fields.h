#pragma once
// The two ways the databases take a source record into one of theirs.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

// For each field the record already has: take the source's value of that
// name, unless it is missing, null or false (0 and "" count as values).
void takeTemplateFields(plat::Json& record, const plat::Json& source);
// A record's field, or null (also when the record is no object).
plat::Json valueIn(const plat::Json& record, const std::string& key);
// A record's field as a number (a numeric text counts); fallback otherwise.
double numberIn(const plat::Json& record, const std::string& key, double fallback = 0);
// Every name and value of the source, replacing what stood there.
void takeEveryField(plat::Json& record, const plat::Json& source);
// For each numeric field of the record: add the source's number of that name.
void addNumbers(plat::Json& record, const plat::Json& source);

}  // namespace ov
