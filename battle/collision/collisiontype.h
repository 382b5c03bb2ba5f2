#pragma once
// The collision categories of every body in combat: distinct powers of two,
// so the sum of two different categories names the unordered pair and the
// sum of a category with itself never equals such a key. A body carries its
// category by name in its node's "cType" field (the image wrapper's
// setCollisionType); the dispatch reads it back with categoryOf.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/display/node.h"

namespace ov::collisiontype {

using Category = std::uint8_t;

inline constexpr Category PC = 1;
inline constexpr Category ENEMY = 2;
inline constexpr Category ATTACKEFFECT = 4;
inline constexpr Category ENEMYATTACK = 8;
inline constexpr Category TREASUREBOX = 16;
inline constexpr Category GOLD = 32;
inline constexpr Category EQUIPMENT = 64;
inline constexpr Category ETCDROP = 128;

struct Named {
    std::string_view name;
    Category value;
};
inline constexpr std::array<Named, 8> all = {{{"PC", PC},
                                              {"ENEMY", ENEMY},
                                              {"ATTACKEFFECT", ATTACKEFFECT},
                                              {"ENEMYATTACK", ENEMYATTACK},
                                              {"TREASUREBOX", TREASUREBOX},
                                              {"GOLD", GOLD},
                                              {"EQUIPMENT", EQUIPMENT},
                                              {"ETCDROP", ETCDROP}}};

// The name a body carries for a category ("PC", "ENEMY", ...).
std::string_view name(Category category);
// The category of a name; nothing for any other text.
std::optional<Category> fromName(std::string_view text);
// The category a node carries in "cType"; nothing when it carries none.
std::optional<Category> categoryOf(const plat::DisplayObject& node);

}  // namespace ov::collisiontype
