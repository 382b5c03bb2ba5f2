/*
 * Lays out the item widgets with fixed sample records so each can be looked at on one screen.
 * Everything happens in create: the sample tables are seeded first, then slots, pictures, the
 * description and the stat pop-up are built, inserted into the view and filled. The scene owns the
 * widgets through its members, and destroy takes them down by the same lists.
 */
#include "growth/dev/devitemviews.h"

#include "core/gateway_view.h"
#include "growth/dev/devsamples.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
using plat::Json;
constexpr double kSlotScale = 0.8;
}  // namespace

void DevItemViewsScene::create(const Json&) {
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    plat::check(network != nullptr, "dev.itemviews needs module_network");
    seedSampleTables(*network);
    plat::Runtime& runtime = context_.runtime();

    // Builds one slot, places it and hands back a reference for filling. The reference stays valid
    // while slots_ grows, because the vector moves only the unique_ptr and not the ItemUi behind
    // it.
    auto addSlot = [&](plat::Point at) -> ItemUi& {
        auto slot = std::make_unique<ItemUi>(context_, *network, runtime.input());
        slot->initialize();
        view().insert(slot->display_obj());
        slot->display_obj()->setPosition(at.x, at.y);
        slot->display_obj()->setScale(kSlotScale, kSlotScale);
        slots_.push_back(std::move(slot));
        return *slots_.back();
    };
    // Grades 1 to 8 on the sword, then qualities 2 to 7, the stone and gold (no row: empty).
    for (int grade = 1; grade <= 8; ++grade) {
        // Slots stand 110 apart from x = 60, so grade 1 is at 60 and grade 8 at 60 + 7 * 110 =
        // 830.
        addSlot({kSwordSlot.x + (grade - 1) * 110, kSwordSlot.y}).setItemView({{"itemNo", 31001}, {"grade", grade}});
    }
    for (int quality = 2; quality <= 7; ++quality) {
        // Qualities 2 to 7 take x = 60 to 610, which leaves 720 and 830 in this row for the two
        // slots added by ID below.
        addSlot({60.0 + (quality - 2) * 110, kEmptySlot.y})
            .setItemView({{"itemNo", 33001}, {"quality", quality}, {"count", quality}});
    }
    addSlot({720, kEmptySlot.y}).setNewItemByID(10004, std::nullopt, 3);
    addSlot(kEmptySlot).setNewItemByID(10001);

    ItemUi& open = addSlot({130, 370});
    open.setItemView({{"itemNo", 36001}, {"quality", 5}});
    // The bubble is opened only when the slot has icon info, since the pointer is dereferenced
    // here.
    if (open.iconInfo()) open.equipInfo()->showInfo(*open.iconInfo());

    auto addPicture = [&](int equipNo, plat::Point at) {
        auto image = std::make_unique<ItemImage>(context_, *network);
        image->initialize();
        view().insert(image->display_obj());
        // A null picture is skipped, but its ItemImage is kept all the same so that destroy stops
        // and removes it.
        if (ItemPicture* picture = image->getItem(equipNo)) picture->setPosition(at.x, at.y);
        pictures_.push_back(std::move(image));
    };
    addPicture(35001, kDressPicture);
    addPicture(31001, {400, 600});
    addPicture(33001, kRingPicture);

    description_ = std::make_unique<Description>(context_);
    description_->initialize();
    view().insert(description_->display_obj());
    description_->display_obj()->setPosition(300, 240);
    // The values are mixed on purpose: whole, fractional, below one and negative numbers go
    // through the same description.
    Json record = {{"name", "낡은 검"},
                   {"description", "오래된 검이다."},
                   {"quality", 5},
                   {"grade", 3},
                   {"element", 3},
                   {"charLimit", 20001},
                   {"minDmg", 12},
                   {"maxDmg", 18.5},
                   {"hp", -4},
                   {"criticalRate", 2.5},
                   {"physicalDefense", 0.4},
                   {"mp", 7},
                   {"bossAttIncrease", 3},
                   {"receiveCash", 1}};
    description_->showDescription(&record);

    detail_ = std::make_unique<StatDetail>(context_);
    detail_->initialize();
    view().insert(detail_->display_obj());
    detail_->display_obj()->setScale(0.3, 0.3);
    detail_->display_obj()->setPosition(0, 440);
    detail_->refresh({{"hp", 1520},
                      {"mp", 300},
                      {"criticalRate", 12.5},
                      {"criticalDamage", 150},
                      {"physicalDefense", 88},
                      {"bossAttIncrease", 4}});
    // The qualified name calls the UIBase version directly, whatever StatDetail has under the same
    // name.
    detail_->UIBase::show();
}

void DevItemViewsScene::destroy() {
    for (auto& slot : slots_) slot->removeAll();
    for (auto& picture : pictures_) {
        picture->stop();
        picture->removeAll();
    }
    // These two are built last in create, so they can still be null if it ended early.
    if (description_) description_->removeAll();
    if (detail_) detail_->removeAll();
}

}  // namespace ov
