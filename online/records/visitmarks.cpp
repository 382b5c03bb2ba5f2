/*
 * Keeps each visit as a true entry in one map of the gateway's box.
 */
#include "online/records/visitmarks.h"

#include "core/gateway_view.h"
#include "platform/storage/box.h"

namespace ov {

using plat::Json;

bool VisitMarks::getIfBeen(const std::string& content) const {
    std::optional<Json> marks = gateway_.getBox().get(kBoxKey);
    const Json* mark = marks ? plat::field(*marks, content) : nullptr;
    return mark && mark->is_boolean() && mark->get<bool>();
}

void VisitMarks::setIfBeen(const std::string& content) {
    if (getIfBeen(content)) return;
    std::optional<Json> stored = gateway_.getBox().get(kBoxKey);
    // A missing or malformed entry starts an empty map; otherwise the copy carries the earlier
    // marks along, because the whole map is written back.
    Json marks = stored && stored->is_object() ? *stored : Json::object();
    marks[content] = true;
    plat::Box& box = gateway_.getBox();
    box.set(kBoxKey, std::move(marks));
    box.save();
}

}  // namespace ov
