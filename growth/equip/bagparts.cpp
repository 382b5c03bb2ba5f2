/*
 * Gives the bag screens their shared texts, the grid position of a slot and small helpers for item
 * records. The functions keep no state; the record helpers accept incomplete JSON and fall back to
 * a plain default instead of failing.
 */
#include "growth/equip/bagparts.h"

#include <algorithm>

namespace ov::bag {

using plat::Json;

namespace {

// Both text sets are filled by position, so a text added to or moved in BagTexts has to change in
// both. The %s places are filled in order and must keep the same meaning in each language.
const BagTexts kKorean{"장비중인 아이템은 \n 재료로 사용할 수 없습니다. ",
                       "더 이상 초월할 수 없습니다.",
                       "진화시 재료는 필요하지 않습니다.",
                       "전설 장비 판매!",
                       "전설 장비를 선택하셨습니다.\n정말로 판매목록에\n추가 하시겠습니까?",
                       "S 등급 이상 장비 판매!",
                       "S등급 이상 장비를 선택하셨습니다.\n정말로 판매목록에\n추가 하시겠습니까?",
                       "총 %s 골드 획득 가능!",
                       "%s개의 장비를 판매합니다. \n정말로 판매하시겠습니까?",
                       "가방확장!",
                       "%s칸까지 확장합니다.\n     %s개가 필요합니다.\n\n 확장하시겠습니까?",
                       "더이상 확장할 수 없습니다."};
const BagTexts kEnglish{"Items in equipment \n can not be used as a material.",
                        "you can not S.Upgrade anymore.",
                        "Material items are not required for evolution.",
                        "Legendary Item sale!",
                        "You have chosen legendary Item. \n Do you really want to add \n it to your sales list?",
                        "S grade or higher Item sale!",
                        "You have selected S grade or higher Item. \n Do you really want to add \n it to your sales "
                        "list?",
                        "Total %s Gold available!",
                        "sell %s Item. \n Do you really want to sell it?",
                        "Expand Bag!",
                        "Expand %s Bag.\n         %s diamonds required. \n\nWould you like to expand?",
                        "Can not expand anymore."};

}  // namespace

const BagTexts& bagTexts(bool english) { return english ? kEnglish : kKorean; }

plat::Point slotPosition(int index) {
    // Five slots to a row, counted from 0: index 7 is column 7 % 5 = 2 and row 7 / 5 = 1.
    return {kSlotLeft + (index % 5) * kSlotGapX, kSlotTop + (index / 5) * kSlotGapY};
}

std::string idOf(const Json& record) {
    // The type is tested first because value() raises an error on anything but an object.
    return record.is_object() ? plat::toText(record.value("objectId", Json(""))) : "";
}

bool worn(const Json& record) {
    const Json* using_ = plat::field(record, "using");
    // Only a non-zero number counts as worn; a missing field, null or a boolean gives false.
    return using_ && using_->is_number() && using_->get<double>() != 0;
}

std::string plain(double value) { return plat::numberToText(value); }

// Each value replaces the first %s still left, so "Expand %s Bag" with "60" becomes "Expand 60
// Bag". Surplus values are ignored and surplus placeholders stay in the text.
std::string fill(std::string text, std::initializer_list<std::string> values) {
    for (const std::string& value : values) {
        const auto at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
    }
    return text;
}

// Removes every record with this id and keeps the order of the rest; an id that is not found
// leaves the list as it was.
void removeById(std::vector<Json>& list, const std::string& id) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& r) { return idOf(r) == id; }), list.end());
}

}  // namespace ov::bag
