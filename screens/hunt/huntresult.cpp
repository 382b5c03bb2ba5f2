/*
 * Draws one hunt run as a row with its number, three gains and its items. initialize builds the
 * texts and empty slots once and hides the row; setInfo fills and shows it, and can do so again
 * with another record. Item records are merged into counted entries first, so a slot stands for a
 * number and grade, not for a single drop.
 */
#include "screens/hunt/huntresult.h"

#include "core/functions.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "online/gateway/module_network.h"
#include "screens/common/mapselectsheet.h"

namespace ov {

using plat::Json;

// With equal grades, items A, B, C, B are met from the end as B, C, B, A and give B twice, then C
// and A once each. The order of first meeting stays, so the last items of the record take the
// slots first. Anything but an array gives an empty result.
std::vector<MergedItem> mergeRunItems(const Json& items) {
    std::vector<MergedItem> merged;
    if (!items.is_array()) return merged;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // A missing number becomes null and a missing grade 0, so items without a number merge
        // with each other when their grades match.
        const Json no = plat::field(*it, "no") ? (*it)["no"] : Json();
        const int grade = intField(*it, "grade", 0);
        bool found = false;
        for (MergedItem& entry : merged) {
            if (entry.no == no && entry.grade == grade) {
                ++entry.count;
                found = true;
                break;
            }
        }
        if (!found) merged.push_back({no, grade, 1});
    }
    return merged;
}

HuntResult::HuntResult(GameContext& context, ModuleNetwork& network, plat::Input& input)
    : UIBase(context, mapSelectSheet()),
      network_(network),
      input_(input) {}

// The early return keeps a second call from filling values_ and slots_ twice, as both are read by
// index.
void HuntResult::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    newImage("img_huntresult_line")->setPosition(250, 150);
    const std::string font = network_.locale().getMainFont();
    runLabel_ = newText(textRequest(0, 20, font, 28, std::nullopt, "1회"));
    const char* const labels[] = {"아지트 경험치  ................", "캐릭터 경험치  ................",
                                  "획득 골드  ....................."};
    // Values are anchored at their right edge, x 480, so longer numbers grow to the left. The
    // lines lie at y 70, 110 and 150.
    for (int i = 0; i < 3; ++i) {
        newText(textRequest(0, 70 + i * 40, font, 22, std::nullopt, labels[i]))->setAnchorX(0);
        auto value = newText(textRequest(480, 70 + i * 40, "Georgia", 24));
        value->setAnchorX(1);
        values_.push_back(value);
    }
    for (int i = 0; i < kItemSlots; ++i) {
        auto slot = std::make_shared<ItemUi>(context(), network_, input_);
        slot->initialize();
        slot->bgBox()->setScale(0.9, 0.9);
        slot->bgBox()->setAlpha(0.5);
        // The slot's grade letter stands for the grade icon of the row.
        slot->grade()->setScale(1.1, 1.1);
        slot->display_obj()->setPosition(40 + i * 100, 230);
        slot->display_obj()->setVisible(false);
        display_obj()->insert(slot->display_obj());
        removes.push_back(slot);
        slots_.push_back(slot);
    }
    newImage("img_clear_stamp")->setPosition(560, 120);
    hide();
}

void HuntResult::setInfo(int run, const Json& record) {
    show();
    runLabel_->setText(std::to_string(run) + "회");
    // The keys follow the order of the labels in initialize, so each value lands beside its label;
    // a missing gain shows 0.
    const char* const keys[] = {"accountExp", "charExp", "gold"};
    for (int i = 0; i < 3; ++i)
        values_[static_cast<std::size_t>(i)]->setText(comma_value(numberField(record, keys[i], 0)));
    const std::vector<MergedItem> merged = mergeRunItems(plat::field(record, "items") ? record["items"] : Json());
    // Five slots: the first five merged entries show.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Hiding the slots past the last entry also clears what an earlier, longer record left
        // there.
        slots_[i]->display_obj()->setVisible(i < merged.size());
        if (i < merged.size()) slots_[i]->setNewItemByID(merged[i].no, merged[i].grade, merged[i].count);
    }
}

}  // namespace ov
