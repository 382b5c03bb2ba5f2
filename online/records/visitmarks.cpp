#include "online/records/visitmarks.h"

#include "online/gateway/module_network.h"
#include "platform/storage/box.h"

namespace ov {

using plat::Json;

bool VisitMarks::getIfBeen(const std::string& content) const {
    std::optional<Json> marks = network_.getBox().get(kBoxKey);
    const Json* mark = marks ? plat::field(*marks, content) : nullptr;
    return mark && mark->is_boolean() && mark->get<bool>();
}

void VisitMarks::setIfBeen(const std::string& content) {
    if (getIfBeen(content)) return;
    std::optional<Json> stored = network_.getBox().get(kBoxKey);
    Json marks = stored && stored->is_object() ? *stored : Json::object();
    marks[content] = true;
    network_.setBox(kBoxKey, std::move(marks));
    network_.saveBox();
}

}  // namespace ov
