#pragma once
// The rows both special equipment windows show: the special table's rows
// merged with their equipment base rows and kept for the current hero, and
// what a row says about its materials, its slot and its drop stages.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

class InventoryDb;

// The materials held of a row: nothing in the player state records them, so
// a row reads 0 unless someone puts this field on it.
inline constexpr const char* kMaterialsHeldField = "haveCount";

// Each special row with every field of its base row copied over it, in table
// order, keeping those whose charLimit is 20000 or the hero.
plat::Json prepareSpecialRows(const plat::Json& specialRows, InventoryDb& inventory, int hero);

int materialsHeld(const plat::Json& row);
int materialsNeeded(const plat::Json& row);
// Held over needed, at least 0.00001 (so a gauge never scales to nothing).
double materialProgress(const plat::Json& row);
bool materialsComplete(const plat::Json& row);
// "held/needed".
std::string materialCountText(const plat::Json& row);

// "text_list_weapon" .. "text_list_broach" for slots 1..7; "" otherwise.
std::string slotLabelFrame(int equipSlot);
// A stage's difficulty by its `difficult` (the names are Korean only); "" otherwise.
std::string difficultyName(int difficult);

}  // namespace ov
