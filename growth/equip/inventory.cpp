#include "growth/equip/inventory.h"

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/functions.h"
#include "core/globals.h"
#include "core/services/sfx.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "growth/equip/upgradeview.h"
#include "growth/items/description.h"
#include "growth/items/equipinfo.h"
#include "growth/items/itemui.h"
#include "growth/stats/stats.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/box.h"
#include "platform/storage/file_name.h"

namespace ov {

namespace {

using plat::Json;

constexpr const char* kBattleScene = "scene.playscene.playscene";
constexpr const char* kEventScene = "scene.eventscene";

const char* const kTabNames[Inventory::kTabs] = {"weapon", "hat", "ring", "neck", "dress", "special", "broach"};

struct BagTexts {
    const char* materialWorn;
    const char* noMoreTranscend;
    const char* evolveNoMaterial;
    const char* legendarySubject;
    const char* legendaryText;
    const char* highGradeSubject;
    const char* highGradeText;
    const char* sellSubject;
    const char* sellText;
    const char* expandSubject;
    const char* expandText;
    const char* cannotExpand;
};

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

constexpr Rgb kLegendaryColour{255, 165, 65}, kHighGradeColour{255, 155, 186};

// Layout of the right half of the screen.
constexpr double kTabLeft = 520, kTabTop = 118, kTabGap = 62;
constexpr double kSlotLeft = 560, kSlotTop = 214, kSlotGapX = 88, kSlotGapY = 96;
constexpr double kPagesY = 420, kArrowLeftX = 530, kArrowRightX = 890, kNumbersLeft = 630, kNumberGap = 40;
constexpr double kButtonsY = 590;

plat::Point slotPosition(int index) {
    return {kSlotLeft + (index % 5) * kSlotGapX, kSlotTop + (index / 5) * kSlotGapY};
}

std::string idOf(const Json& record) {
    return record.is_object() ? plat::toText(record.value("objectId", Json(""))) : "";
}

bool worn(const Json& record) {
    const Json* using_ = plat::field(record, "using");
    return using_ && using_->is_number() && using_->get<double>() != 0;
}

std::string plain(double value) { return plat::numberToText(value); }

// The first "%s" of a text replaced by each value in turn.
std::string fill(std::string text, std::initializer_list<std::string> values) {
    for (const std::string& value : values) {
        const auto at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
    }
    return text;
}

void removeById(std::vector<Json>& list, const std::string& id) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& r) { return idOf(r) == id; }), list.end());
}

}  // namespace

std::string bagLevelBadge(const Json& record) {
    const double level = numberField(record, "level");
    if (level <= 0) return "";
    if (level >= numberField(record, "maxLevel") + numberField(record, "transcendLevel")) return "MAX";
    return "+" + plain(level);
}

std::string bagCountText(int items, double capacity) { return std::to_string(items) + "/" + plain(capacity); }

std::optional<double> expansionPrice(const Json& rows, double capacity) {
    if (!rows.is_array()) return std::nullopt;
    for (const Json& row : rows) {
        const Json* max = plat::field(row, "currentMax");
        const Json* price = plat::field(row, "needDia");
        if (max && max->is_number() && max->get<double>() == capacity && price && price->is_number()) {
            return price->get<double>();
        }
    }
    return std::nullopt;
}

Inventory::Inventory(ModuleNetwork& network, plat::SceneManager& scenes)
    : UIBase(inventorySheet()),
      network_(network),
      scenes_(scenes) {}

Inventory::~Inventory() = default;

void Inventory::initialize(Stats* stats, Description* description, CurrencyBar* assetInfo, UpgradeView* fortify) {
    stats_ = stats;
    description_ = description;
    assetInfo_ = assetInfo;
    fortify_ = fortify;
    initialize();
}

void Inventory::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    english_ = network_.getLanguage() == kLanguageEnglish;
    auto alive = alive_.watch();
    for (int t = 1; t <= kTabs; ++t) {
        auto tab = newImage(std::string("bg_tap_") + kTabNames[t - 1] + "_kr_out");
        tab->setPosition(kTabLeft + (t - 1) * kTabGap, kTabTop);
        tab->addTouchListener([this, alive, t](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) touchTab(t);
            return true;
        });
        tabs_[static_cast<std::size_t>(t - 1)] = tab;
    }
    buildSlots();
    selectFrame_ = newImage("img_selectbox");
    sellFrame_ = newImage("img_sellbox");
    for (auto& badge : useBadges_) {
        badge = newImage("bg_box_use_kr");
        badge->setVisible(false);
    }
    leftArrow_ = newImage("btn_arrow_left");
    leftArrow_->setPosition(kArrowLeftX, kPagesY);
    rightArrow_ = newImage("btn_arrow_right");
    rightArrow_->setPosition(kArrowRightX, kPagesY);
    leftArrow_->addTapListener([this, alive](const plat::TapEvent&) {
        if (alive) pageLeft();
        return true;
    });
    rightArrow_->addTapListener([this, alive](const plat::TapEvent&) {
        if (alive) pageRight();
        return true;
    });
    const std::string font = globals().SeoulHangangEB;
    for (int i = 0; i < kPageNumbers; ++i) {
        pageNumbers_[static_cast<std::size_t>(i)] =
            newText(textRequest(kNumbersLeft + i * kNumberGap, kPagesY, font, 20, Rgb{150, 150, 150}));
    }
    countText_ = newText(textRequest(760, 170, font, 18, Rgb{255, 255, 255}));
    instruction_ = newImage("text_choose_material");
    instruction_->setPosition(730, 470);
    buildButtons();
}

void Inventory::buildSlots() {
    auto alive = alive_.watch();
    for (int i = 0; i < kPerPage; ++i) {
        BagSlot& s = slots_[static_cast<std::size_t>(i)];
        const plat::Point at = slotPosition(i);
        s.group = newGroup();
        s.group->setPosition(at.x, at.y);
        auto add = [&](std::shared_ptr<plat::Sprite> sprite, double dx, double dy) {
            s.group->insert(sprite);
            sprite->setPosition(dx, dy);
            return sprite;
        };
        s.box = add(newImage("img_plusbox"), 0, 0);
        s.picture = add(newIcon("sword_dummy"), 0, 0);
        s.picture->setScale(0.8, 0.8);
        s.qualityFrame = add(newImage("bg_box_grade_c"), 0, 0);
        s.grade = add(newImage("texticon_grade_d"), -24, -24);
        s.element = add(newImage("icon_property_dark"), 24, -24);
        s.check = add(newImage("icon_consolidation_main"), 24, 24);
        s.badge = newCandyText("text_enhance", "");
        s.badge->setPosition(-14, 26);
        s.group->insert(s.badge);
        s.group->addTouchListener([this, alive, i](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) touchSlot(i);
            return true;
        });
    }
}

void Inventory::buildButtons() {
    auto alive = alive_.watch();
    auto button = [&](const char* name, double x, double y, void (Inventory::*press)()) {
        auto b = newButton({std::string("btn_") + name + "_out",
                            std::string("btn_") + name + "_press",
                            [this, alive, press] {
                                if (alive) (this->*press)();
                            },
                            {}});
        b->setPosition(x, y);
        return b;
    };
    // Fortify, evolve, transcend and sell-cancel share one place; equip,
    // unequip and sell-confirm another.
    buttons_.back = button("bagback", 540, kButtonsY, &Inventory::onBack);
    buttons_.sell = button("sell", 640, kButtonsY, &Inventory::onSell);
    buttons_.fortify = button("fortify", 750, kButtonsY, &Inventory::onFortify);
    buttons_.evolve = button("evolve", 750, kButtonsY, &Inventory::onEvolve);
    buttons_.transcend = button("transcend", 750, kButtonsY, &Inventory::onTranscend);
    buttons_.sellCancel = button("sellcancel", 750, kButtonsY, &Inventory::onSellCancel);
    buttons_.equip = button("equip", 870, kButtonsY, &Inventory::onEquip);
    buttons_.unequip = button("unequip", 870, kButtonsY, &Inventory::onUnequip);
    buttons_.sellConfirm = button("sellconfirm", 870, kButtonsY, &Inventory::onSellConfirm);
    buttons_.expand = button("expand", 900, 170, &Inventory::onExpand);
}

void Inventory::run() {
    currentTab = 1;
    currentPage = 1;
    // Each showing starts with nothing selected.
    currentItemData = Json();
    setState("init");
    refresh();
}

const Json* Inventory::currentItem() const { return currentItemData.is_object() ? &currentItemData : nullptr; }

void Inventory::setCurrentItem(const Json& record) { currentItemData = record; }

void Inventory::setState(const std::string& state) {
    // Only "init" drops the sale marks; the stats panel's worn-slot tap keeps
    // them, and a sale sends only what is still free when it is confirmed.
    if (state == "init") {
        for (const Json& item : sellItems) {
            if (Json* r = record(idOf(item))) (*r)["sell"] = false;
        }
        sellItems.clear();
    }
    state_ = state;
}

Json* Inventory::record(const std::string& objectId) {
    if (objectId.empty()) return nullptr;
    return network_.inventory().getItemByIDX(objectId);
}

bool Inventory::isPicked(const std::string& objectId) const {
    return std::any_of(materialItems.begin(), materialItems.end(), [&](const Json& r) { return idOf(r) == objectId; });
}

bool Inventory::isMarked(const std::string& objectId) const {
    return std::any_of(sellItems.begin(), sellItems.end(), [&](const Json& r) { return idOf(r) == objectId; });
}

const Json* Inventory::upgradeTarget() const {
    if (transcendTargetItemData.is_object()) return &transcendTargetItemData;
    if (fortifyTargetItemData.is_object()) return &fortifyTargetItemData;
    return nullptr;
}

double Inventory::capacity() { return numberField(network_.getChar(), "maxInventoryCount"); }

Json Inventory::listedItems() {
    Json items = network_.inventory().getTabItems(currentTab);
    if (state_ == "transcendwait" && transcendTargetItemData.is_object()) {
        return InventoryDb::getTranscendMaterials(items, transcendTargetItemData);
    }
    return items;
}

void Inventory::refresh() {
    refreshTab();
    refreshInventory();
    refreshArrow();
    refreshNumbers();
    if (assetInfo_) assetInfo_->refresh();
    applyState();
    countText_->setText(bagCountText(static_cast<int>(network_.inventory().getCharInven().size()), capacity()));
    buttons_.expand->setVisible(capacity() != kBagCap);
    if (stats_) stats_->refresh();
}

void Inventory::refreshTab() {
    const bool waiting = state_ == "fortifywait" || state_ == "evolvewait" || state_ == "transcendwait";
    const int currentSlot = intField(currentItemData, "equipSlot");
    for (int t = 1; t <= kTabs; ++t) {
        auto& tab = tabs_[static_cast<std::size_t>(t - 1)];
        setImage(*tab, std::string("bg_tap_") + kTabNames[t - 1] + "_kr_" + (t == currentTab ? "press" : "out"));
        tab->setVisible(!waiting || t == currentSlot);
    }
}

void Inventory::refreshInventory() {
    const Json listed = listedItems();
    const int n = static_cast<int>(listed.size());
    lastPage = n == 0 ? 0 : (n - 1) / kPerPage + 1;
    Json pageState = {{"currentPage", currentPage}};
    const Json page = InventoryDb::getPageItems(listed, currentPage, kPerPage, pageState);
    currentPage = pageState["currentPage"].get<int>();

    selectFrame_->setVisible(false);
    sellFrame_->setVisible(false);
    for (auto& badge : useBadges_) badge->setVisible(false);
    const std::string current = idOf(currentItemData);
    const std::string target = upgradeTarget() ? idOf(*upgradeTarget()) : "";
    int badgesUsed = 0;
    for (int i = 0; i < kPerPage; ++i) {
        BagSlot& s = slots_[static_cast<std::size_t>(i)];
        for (const auto& part : {s.check, s.qualityFrame, s.grade, s.element}) part->setVisible(false);
        s.badge->setVisible(false);
        if (i >= static_cast<int>(page.size())) {
            s.group->setVisible(false);
            s.record = nullptr;
            continue;
        }
        const Json& item = page[static_cast<std::size_t>(i)];
        s.record = item;
        s.group->setVisible(true);
        drawSlot(s, item, worn(item) || state_ == "evolvewait", badgesUsed);
        const std::string id = idOf(item);
        const bool picking = state_ == "fortifywait" || state_ == "transcendwait";
        if (picking && (id == target || isPicked(id))) {
            setImage(*s.check, id == target ? "icon_consolidation_main" : "icon_consolidation_sub");
            s.check->setVisible(true);
        } else if (state_ == "sellSelect" && isMarked(id)) {
            setImage(*s.check, "icon_sell");
            s.check->setVisible(true);
        }
        if (!current.empty() && id == current) {
            const plat::Point at = slotPosition(i);
            if (state_ == "selected" || picking) {
                selectFrame_->setPosition(at.x, at.y);
                selectFrame_->setVisible(true);
                selectFrame_->toFront();
            } else if (state_ == "sellSelect") {
                sellFrame_->setPosition(at.x, at.y);
                sellFrame_->setVisible(true);
                sellFrame_->toFront();
            }
        }
    }
}

void Inventory::drawSlot(BagSlot& s, const Json& item, bool grey, int& badgesUsed) {
    setIcon(*s.picture, slotPlaceholder(intField(item, "equipSlot")));
    const std::string image = textField(item, "imageFile");
    if (plat::isBareName(image)) setIcon(*s.picture, image);
    const std::string quality = qualityFrame(intField(item, "quality"));
    if (!quality.empty()) {
        setImage(*s.qualityFrame, quality);
        s.qualityFrame->setVisible(true);
    }
    const std::string grade = gradeIconFrame(intField(item, "grade"));
    if (!grade.empty()) {
        setImage(*s.grade, grade);
        s.grade->setVisible(true);
    }
    const std::string element = elementFrame(intField(item, "element"));
    if (!element.empty()) {
        setImage(*s.element, element);
        s.element->setVisible(true);
    }
    const std::string badge = bagLevelBadge(item);
    if (!badge.empty()) {
        s.badge->setText(badge);
        s.badge->setVisible(true);
    }
    const plat::FilterKind filter = grey ? plat::FilterKind::Grayscale : plat::FilterKind::None;
    for (const auto& part : {s.box, s.picture, s.qualityFrame, s.grade, s.element}) part->setFilter(filter);
    s.group->setAlpha(grey ? 0.5 : 1);
    if (worn(item) && badgesUsed < kUseBadges) {
        auto& use = useBadges_[static_cast<std::size_t>(badgesUsed++)];
        use->setPosition(s.group->x(), s.group->y() + 30);
        use->setVisible(true);
        use->toFront();
    }
}

int Inventory::shownUseBadges() const {
    return static_cast<int>(
        std::count_if(useBadges_.begin(), useBadges_.end(), [](const auto& b) { return b->isVisible(); }));
}

void Inventory::refreshArrow() {
    leftArrow_->setVisible(currentPage > 1);
    rightArrow_->setVisible(lastPage > 0 && currentPage < lastPage);
}

void Inventory::refreshNumbers() {
    for (int i = 0; i < kPageNumbers; ++i) {
        const int number = currentPage - 2 + i;
        auto& text = pageNumbers_[static_cast<std::size_t>(i)];
        text->setVisible(number >= 1 && number <= lastPage);
        text->setText(std::to_string(number));
        const int shade = i == 2 ? 255 : 150;
        text->setFillColor(plat::Color::rgb255(shade, shade, shade));
    }
}

void Inventory::pageLeft() {
    currentPage = std::max(1, currentPage - 1);
    refresh();
}

void Inventory::pageRight() {
    currentPage = std::max(1, std::min(lastPage, currentPage + 1));
    refresh();
}

void Inventory::applyState() {
    const std::string& s = state_;
    const bool picking = s == "fortifywait" || s == "transcendwait";
    const bool upgrading = picking || s == "evolvewait";
    if (stats_) {
        if (upgrading) stats_->hide();
        else stats_->show();
    }
    if (fortify_) {
        fortify_->setShown(upgrading);
        if (upgrading) {
            std::vector<std::string> ids;
            for (const Json& m : materialItems) ids.push_back(idOf(m));
            fortify_->refresh(upgradeTarget() ? idOf(*upgradeTarget()) : "", ids);
        }
    }
    if (description_) {
        if (s == "init" || !currentItemData.is_object()) description_->hideDescription();
        else description_->showDescription(&currentItemData);
    }
    instruction_->setVisible(picking);
    buttons_.back->setVisible(!upgrading);
    buttons_.sell->setVisible(s == "init" || s == "selected");
    buttons_.sellCancel->setVisible(s == "sellSelect");
    buttons_.sellConfirm->setVisible(s == "sellSelect" && !sellItems.empty());
    for (const auto& b : {buttons_.equip, buttons_.unequip, buttons_.fortify, buttons_.evolve, buttons_.transcend}) {
        b->setVisible(false);
    }
    if (s == "selected") applyUpgradeButtons();
}

void Inventory::applyUpgradeButtons() {
    if (!currentItemData.is_object()) return;
    const Json& item = currentItemData;
    const int hero = network_.getCurrentCharacter();
    if (worn(item) && intField(item, "using") != hero) return;
    const double level = numberField(item, "level"), maxLevel = numberField(item, "maxLevel");
    if (level == maxLevel + numberField(item, "transcendLevel")) {
        if (intField(item, "grade") < network_.progress().getMaxGrade()) buttons_.evolve->setVisible(true);
        else if (level < maxLevel + kTranscendAllowance) buttons_.transcend->setVisible(true);
    } else {
        buttons_.fortify->setVisible(true);
    }
    if (worn(item)) {
        buttons_.unequip->setVisible(true);
        return;
    }
    const int limit = intField(item, "charLimit");
    if (limit == InventoryDb::kAnyCharacter || limit == hero) buttons_.equip->setVisible(true);
}

void Inventory::touchTab(int tab) {
    if (state_ == "fortifywait" || state_ == "evolvewait" || state_ == "transcendwait") return;
    currentTab = tab;
    currentItemData = nullptr;
    currentPage = 1;
    setState("init");
    refresh();
}

void Inventory::touchSlot(int index) {
    const Json item = slots_[static_cast<std::size_t>(index)].record;
    if (!item.is_object()) return;
    if (state_ == "init" || state_ == "selected") {
        currentItemData = item;
        setState("selected");
        refresh();
    } else if (state_ == "fortifywait" || state_ == "transcendwait") {
        currentItemData = item;
        touchWhilePicking(item);
    } else if (state_ == "evolvewait") {
        showTextPopup((english_ ? kEnglish : kKorean).evolveNoMaterial);
    } else if (state_ == "sellSelect") {
        currentItemData = item;
        touchWhileSelling(item);
    }
}

void Inventory::touchWhilePicking(const Json& item) {
    const BagTexts& t = english_ ? kEnglish : kKorean;
    const std::string id = idOf(item);
    const Json* target = state_ == "transcendwait" ? &transcendTargetItemData : &fortifyTargetItemData;
    if (id == idOf(*target)) return;
    if (worn(item)) {
        showTextPopup(t.materialWorn);
        return;
    }
    if (isPicked(id)) {
        removeById(materialItems, id);
        if (Json* r = record(id)) (*r)["material"] = false;
        refresh();
        return;
    }
    if (static_cast<int>(materialItems.size()) >= kMaxMaterials) return;
    if (state_ == "transcendwait" &&
        numberField(*target, "level") + kLevelsPerTranscendMaterial * static_cast<double>(materialItems.size()) >=
            numberField(*target, "maxLevel") + kTranscendAllowance) {
        showTextPopup(t.noMoreTranscend);
        return;
    }
    Json picked = item;
    picked["material"] = true;
    if (Json* r = record(id)) (*r)["material"] = true;
    materialItems.push_back(std::move(picked));
    refresh();
}

void Inventory::touchWhileSelling(const Json& item) {
    const BagTexts& t = english_ ? kEnglish : kKorean;
    const std::string id = idOf(item);
    if (worn(item)) return;
    if (isMarked(id)) {
        removeById(sellItems, id);
        if (Json* r = record(id)) (*r)["sell"] = false;
        refresh();
        return;
    }
    auto alive = alive_.watch();
    auto mark = [this, alive, item] {
        if (alive) markForSale(item);
    };
    if (intField(item, "quality") >= 5) {
        network_.ui().showStyledYesNoPopup(t.legendarySubject, t.legendaryText, mark, {}, {kLegendaryColour, false});
    } else if (intField(item, "grade") >= 5) {
        network_.ui().showStyledYesNoPopup(t.highGradeSubject, t.highGradeText, mark, {}, {kHighGradeColour, false});
    } else {
        markForSale(item);
    }
}

void Inventory::markForSale(const Json& item) {
    // The question may outlive the sale mode it was asked in.
    if (state_ != "sellSelect" || isMarked(idOf(item))) return;
    Json marked = item;
    marked["sell"] = true;
    if (Json* r = record(idOf(item))) (*r)["sell"] = true;
    sellItems.push_back(std::move(marked));
    refresh();
}

void Inventory::showTextPopup(const std::string& text) { network_.ui().showPopup("", text, {}); }

void Inventory::lookUpCurrentItem() {
    Json* rebuilt = record(idOf(currentItemData));
    currentItemData = rebuilt ? *rebuilt : Json();
}

void Inventory::afterWearChange() {
    setState("selected");
    lookUpCurrentItem();
    refresh();
}

void Inventory::onEquip() {
    if (!currentItemData.is_object()) return;
    auto alive = alive_.watch();
    network_.cloud().equipEquipment(
        {{"equipId", idOf(currentItemData)}, {"equipSlot", intField(currentItemData, "equipSlot")}},
        [this, alive](const Json&) {
            if (alive) afterWearChange();
        });
}

void Inventory::onUnequip() {
    if (!currentItemData.is_object()) return;
    auto alive = alive_.watch();
    network_.cloud().unequipEquipment({{"equipSlot", intField(currentItemData, "equipSlot")}},
                                      [this, alive](const Json&) {
                                          if (alive) afterWearChange();
                                      });
}

void Inventory::onSell() {
    setState("sellSelect");
    refresh();
}

void Inventory::onSellCancel() {
    setState("init");
    refresh();
}

void Inventory::onSellConfirm() {
    if (sellItems.empty()) return;
    const BagTexts& t = english_ ? kEnglish : kKorean;
    double total = 0;
    for (const Json& item : sellItems) total += numberField(item, "sellPrice");
    auto alive = alive_.watch();
    network_.ui().showYesNoPopup(fill(t.sellSubject, {plain(total)}),
                                 fill(t.sellText, {std::to_string(sellItems.size())}),
                                 [this, alive] {
                                     if (alive) sell();
                                 },
                                 {});
}

void Inventory::sell() {
    // Only what is still in the bag and worn by nobody goes out.
    Json ids = Json::array();
    for (const Json& item : sellItems) {
        const Json* now = record(idOf(item));
        if (now && !worn(*now)) ids.push_back(idOf(item));
    }
    if (ids.empty()) {
        setState("init");
        refresh();
        return;
    }
    auto alive = alive_.watch();
    network_.cloud().sellItems(ids, [this, alive](const Json&) {
        if (!alive) return;
        setState("init");
        // A sold current item is gone from the rebuilt records.
        lookUpCurrentItem();
        refresh();
    });
}

void Inventory::startUpgrade(const std::string& state) {
    setState(state);
    fortifyTargetItemData = currentItemData;
    transcendTargetItemData = state == "transcendwait" ? currentItemData : Json();
    clearMaterials();
    refresh();
    if (fortify_) fortify_->takeBackKey();
}

void Inventory::onFortify() { startUpgrade("fortifywait"); }
void Inventory::onEvolve() { startUpgrade("evolvewait"); }
void Inventory::onTranscend() { startUpgrade("transcendwait"); }

void Inventory::clearMaterials() {
    for (const Json& m : materialItems) {
        if (Json* r = record(idOf(m))) (*r)["material"] = false;
    }
    materialItems.clear();
}

void Inventory::onExpand() {
    const BagTexts& t = english_ ? kEnglish : kKorean;
    const double size = capacity();
    const std::optional<Json> rows = network_.getBox().get(kPricesKey);
    const std::optional<double> price = expansionPrice(rows.value_or(Json()), size);
    if (!price) {
        // No price for this size: there is nothing to offer.
        consolePrint("no bag expansion price for a bag of " + plain(size));
        showTextPopup(t.cannotExpand);
        return;
    }
    auto alive = alive_.watch();
    const double diamonds = *price;
    network_.ui().showStyledYesNoPopup(t.expandSubject,
                                       fill(t.expandText, {plain(size + kExpandStep), plain(diamonds)}),
                                       [this, alive, diamonds] {
                                           if (!alive) return;
                                           network_.gates().checkCash(diamonds, [this, alive] {
                                               if (!alive) return;
                                               network_.cloud().expandInventory([this, alive](const Json&) {
                                                   if (!alive) return;
                                                   sfx::play("cash_effect.mp3");
                                                   refresh();
                                               });
                                           });
                                       },
                                       {}, {std::nullopt, true});
}

void Inventory::selectItemByIdx(const std::string& objectId) {
    const Json* item = record(objectId);
    if (!item) {
        refresh();
        return;
    }
    currentTab = intField(*item, "equipSlot", 1);
    const Json listed = listedItems();
    currentPage = InventoryDb::getPageByIdx(listed, objectId, kPerPage).value_or(1);
    refresh();
}

void Inventory::sort(int kind) {
    // The names the sort pop-up hands over are orders the bag database does
    // not define, and every refresh lists in the fixed order again.
    network_.inventory().sort(kind == 1 ? "grade" : "element");
}

void Inventory::onBack() {
    const std::string previous = scenes_.previousName();
    const bool back = !previous.empty() && previous != kBattleScene && previous != kEventScene;
    network_.ui().gotoScene(back ? previous : kVillageScene);
}

}  // namespace ov
