/*
 * Turns the downloaded rows into placements keyed by condition kind, tolerating missing or
 * mistyped fields, and works out sprite scales from their texts.
 */
#include "actors/base/condition_placements.h"

#include <cstdlib>

#include "platform/storage/box.h"

namespace ov {

namespace {

// A plain number becomes text without a star, so scaleFor multiplies it by the actor's scale.
std::string textOf(const plat::Json& value, const char* fallback) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return plat::numberToText(value.get<double>());
    return fallback;
}

double numberOf(const plat::Json& value) {
    if (value.is_number()) return value.get<double>();
    if (auto n = plat::readNumber(value)) return *n;
    return 0;
}

}  // namespace

// For an actor of scale 2, "*0.8" gives 0.8 and "0.8" gives 1.6. Text that isn't a number gives 0.
double conditionPlacement::scaleFor(const std::string& text, double actorScale) {
    if (!text.empty() && text.front() == '*') return std::strtod(text.c_str() + 1, nullptr);
    return std::strtod(text.c_str(), nullptr) * actorScale;
}

conditionPlacements::conditionPlacements(const plat::Json& rows) {
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        if (!row.is_object()) continue;
        const auto id = row.find("conditionID");
        if (id == row.end() || !id->is_number_integer()) continue;
        conditionPlacement placement;
        placement.xScale = textOf(row.value("xScale", plat::Json()), "1");
        placement.yScale = textOf(row.value("yScale", plat::Json()), "1");
        placement.posX = numberOf(row.value("posX", plat::Json(0)));
        placement.posY = numberOf(row.value("posY", plat::Json(0)));
        // A later row with the same id replaces the earlier one.
        rows_[id->get<int>()] = placement;
    }
}

conditionPlacements conditionPlacements::fromBox(plat::Box& box) {
    auto table = box.get("json_conditioninfo");
    if (!table || !table->is_object()) return {};
    // Without "data" the constructor receives null, which is no array, and the result is empty.
    return conditionPlacements(table->value("data", plat::Json()));
}

// The pointer refers into this object's map, so it must not outlive it.
const conditionPlacement* conditionPlacements::find(int kind) const {
    auto found = rows_.find(kind);
    return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace ov
