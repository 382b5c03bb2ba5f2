/*
 * Shows a pet list ten icons at a time, with arrows and page numbers to move through it. loadPets
 * keeps the list and hands it to the pet table; a page change then ends in refresh, which asks the
 * table for the current page and redraws icons, arrows and numbers from currentPage_ and
 * lastPage_. initialize must come before a refresh, because the widgets and the icon sheet are
 * empty pointers until then.
 */
#include "actors/olderpets/petinven.h"

#include <algorithm>

#include "core/console.h"

namespace ov {

namespace {

constexpr std::pair<double, double> kIconSlots[petinven::kPageSize] = {{572, 149}, {653, 149}, {732, 149}, {811, 149},
                                                                       {890, 149}, {572, 227}, {653, 227}, {732, 227},
                                                                       {811, 227}, {890, 227}};

}  // namespace

petinven::petinven(GameContext& context, OlderPetTable& petdb)
    : UIBase(context, SheetFields{"images/ui/inventory/inventory.png", "imageAtlases.inventory", false}),
      petdb_(petdb) {}

void petinven::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    petIcons_ = loadSheet(context(), kIconSheetInfo, kIconSheet);
    auto backdrop = newImage("bg_inven");
    backdrop->setPosition(740, 318);
    arrows_[0] = newButton({"btn_arrow_out", "btn_arrow_press", [this] { previousPage(); }, {}});
    arrows_[0]->setPosition(645, 300);
    arrows_[1] = newButton({"btn_arrow_out", "btn_arrow_press", [this] { nextPage(); }, {}});
    arrows_[1]->setPosition(820, 300);
    // Both arrows use the same pictures; the half turn makes this one point the other way.
    arrows_[1]->setRotation(-180);
    for (auto& arrow : arrows_) arrow->setScale(0.6, 0.6);
    pageNumbers_ = newGroup();
    for (int i = 1; i <= kPageNumbers; ++i) {
        plat::TextOptions options;
        options.text = std::to_string(i);
        options.font = context().mainFont();
        options.fontSize = 24;
        auto text = std::make_shared<plat::Text>(options);
        // The middle number stays at x 732 and its neighbours stand 21 apart, so the five fall at
        // 690, 711, 732, 753 and 774.
        text->setPosition(732 + 21 * (i - 3), 300);
        text->setAlpha(i == 3 ? 0.8 : 0.3);
        pageNumbers_->insert(text);
        numbers_[i - 1] = text;
    }
    iconGroup_ = newGroup();
    for (int i = 0; i < kPageSize; ++i) {
        icons_[i] = wholeSheetSprite(petIcons_, "img_pet_archer1");
        icons_[i]->setScale(0.85, 0.85);
        icons_[i]->setPosition(kIconSlots[i].first, kIconSlots[i].second);
        icons_[i]->addTouchListener([](const plat::TouchEvent& e) {
            if (e.phase == plat::TouchPhase::Began) consolePrint("onTap Item");
            return true;
        });
        iconGroup_->insert(icons_[i]);
    }
}

// Empties the list and goes back to page 1 but redraws nothing; the widgets follow at the next
// refresh.
void petinven::run() {
    pets_ = plat::Json::array();
    currentTab_ = 1;
    currentPage_ = 1;
}

void petinven::loadPets(const plat::Json& vosteldbPets) {
    pets_ = vosteldbPets.is_array() ? vosteldbPets : plat::Json::array();
    petdb_.initialize(pets_);
    refresh();
}

void petinven::previousPage() {
    currentPage_ = std::max(1, currentPage_ - 1);
    refresh();
}

void petinven::nextPage() {
    currentPage_ = std::min(lastPage_, currentPage_ + 1);
    refresh();
}

void petinven::refresh() {
    // This goes first: it works out lastPage_, which the arrows and the numbers read.
    refreshInventory();
    refreshArrow();
    refreshNumbers();
}

void petinven::refreshInventory() {
    lastPage_ = static_cast<int>(pets_.size()) / kPageSize + 1;
    const plat::Json items = petdb_.getPage(pets_, currentPage_, kPageSize);
    for (int i = 0; i < kPageSize; ++i) {
        const bool has = items.is_array() && static_cast<std::size_t>(i) < items.size();
        const std::string icon = has ? petdb_.iconOf(items[i]) : std::string();
        // Frame 0 stands for no icon here, so a slot without an item or an icon name is hidden and
        // keeps its old frame.
        const int frame = icon.empty() ? 0 : petIcons_->frameIndex(icon);
        icons_[i]->setVisible(frame != 0);
        if (frame != 0) icons_[i]->setFrame(frame);
    }
}

void petinven::refreshArrow() {
    arrows_[0]->setVisible(currentPage_ != 1);
    arrows_[1]->setVisible(currentPage_ != lastPage_);
}

void petinven::refreshNumbers() {
    for (int i = 1; i <= kPageNumbers; ++i) {
        // On page 1 the five texts stand for -1, 0, 1, 2 and 3, and the first two are hidden.
        const int page = currentPage_ + i - 3;
        numbers_[i - 1]->setText(std::to_string(page));
        numbers_[i - 1]->setVisible(page > 0 && page <= lastPage_);
    }
}

void petinven::removeAll() {
    UIBase::removeAll();
    // The base class cannot reach this private sheet, so it is let go here.
    petIcons_.reset();
}

}  // namespace ov
