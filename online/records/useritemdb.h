#pragma once
// useritemdb: the one non-equipment item shown as an item picture, the
// evolution stone (10004), in the field names of an equipment definition.

#include "platform/json/json_util.h"

namespace ov {

class UserItemDb {
public:
    static constexpr int kEvolutionStone = 10004;

    // The stone's record for 10004 (number or numeric text); null otherwise.
    plat::Json* getItemInfoByNo(const plat::Json& itemNo);

private:
    plat::Json stone_ = {{"imageFile", "item_evolutionstone"},
                         {"bornGrade", 0},
                         {"attackElement", 0},
                         {"defenseElement", 0},
                         {"name", "진화석"},
                         {"name_eng", "Evolution Stone"},
                         {"charLimit", 20000},
                         {"equipSlot", 1}};
};

}  // namespace ov
