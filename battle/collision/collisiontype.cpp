/*
 * Translates between category values and the names bodies carry by searching the one table, so
 * both directions agree. An unknown value gives an empty name, and an unknown name gives no
 * category.
 */
#include "battle/collision/collisiontype.h"

namespace ov::collisiontype {

std::string_view name(Category category) {
    for (const auto& entry : all) {
        if (entry.value == category) return entry.name;
    }
    return {};
}

std::optional<Category> fromName(std::string_view text) {
    for (const auto& entry : all) {
        if (entry.name == text) return entry.value;
    }
    return std::nullopt;
}

std::optional<Category> categoryOf(const plat::DisplayObject& node) {
    const auto& props = node.props();
    // A node without a property object, or whose "cType" is not text, counts as uncategorised.
    if (!props.is_object()) return std::nullopt;
    auto found = props.find("cType");
    if (found == props.end() || !found->is_string()) return std::nullopt;
    return fromName(found->get_ref<const std::string&>());
}

}  // namespace ov::collisiontype
