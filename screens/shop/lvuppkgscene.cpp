#include "screens/shop/lvuppkgscene.h"

#include "core/functions.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/display/bitmap_text.h"
#include "platform/runtime/runtime.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/shop_windows.h"
#include "screens/shop/store.h"

namespace ov {

using plat::Json;

namespace {

const SheetFields kRovazoSheet{"images/ui/rovazoscene/rovazoscene.png", "imageAtlases.rovazoscene", false};
const plat::Color kOpenCaption = plat::Color::rgb255(180, 233, 228);
const plat::Color kLockedCaption = plat::Color::rgb255(159, 125, 93);
constexpr double kLockedAlpha = 0.6;
constexpr double kBoxX = 520, kBoxY = 190, kBoxStepX = 140, kBoxStepY = 130;

struct PackageTexts {
    const char* instantly;
    const char* reach;
    const char* price;
};
const PackageTexts kKorean{"구매즉시", "%s 레벨 달성", "33,000원"};
const PackageTexts kEnglish{"Instantly", "Reach Total LV %s", "$29.99"};

// A null row, a missing column and an unreadable value all count as 0, so callers must test the
// row itself where 0 would mislead, as refresh does.
double number(const Json* row, const char* column) {
    return row ? plat::readNumber(row->value(column, Json(0))).value_or(0) : 0;
}

}  // namespace

LvUpPkgScene::LvUpPkgScene(GameContext& context, ModuleNetwork& network, StoreClient& store)
    : UIBase(context, kRovazoSheet),
      network_(network),
      store_(store),
      rows_(network.tableRows("json_lvuppkginfo")),
      charInfo_(context, network) {}

LvUpPkgScene::~LvUpPkgScene() = default;

void LvUpPkgScene::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    const PackageTexts& t = network_.getLanguage() == kLanguageEnglish ? kEnglish : kKorean;
    const std::string& font = context().mainFont();
    auto& root = *display_obj();

    newImage("bg_rovazo")->setPosition(480, 320);
    newImage("img_clerk")->setPosition(170, 360);
    newImage("img_counter")->setPosition(200, 560);
    newImage("bg_speech")->setPosition(200, 170);
    speechText_ = addLabel(root, "", {font, 18, plat::Color::rgb255(60, 40, 20), 230}, 200, 165);
    addButton(root, sheet(), "btn_back_out", "btn_back_press", 60, 100, [this] { onBack(); });

    newImage("bg_reward_panel")->setPosition(kBoxX + kBoxStepX, kBoxY + kBoxStepY);
    for (int j = 0; j < kRewards; ++j) {
        Box& box = boxes_[static_cast<std::size_t>(j)];
        box.group = newGroup();
        // Three boxes to a row: index 4 has column 1 and row 1, which puts it at 520 + 140 = 660
        // and 190 + 130 = 320.
        box.group->setPosition(kBoxX + kBoxStepX * (j % 3), kBoxY + kBoxStepY * (j / 3));
        box.bg = addPicture(*box.group, sheet(), "bg_reward_box", 0, 0);
        box.diaIcon = addPicture(*box.group, sheet(), "icon_reward_dia", 0, -20);
        box.diaCount = newCandyText("num_attendance01", "x0");
        box.diaCount->setPosition(0, 15);
        box.group->insert(box.diaCount);
        box.subject = addLabel(*box.group, "", {font, 15}, 0, -52);
        // The tag is read at the press, because refresh renumbers the boxes for the package being
        // shown.
        box.button = addButton(*box.group, sheet(), "btn_take_out", "btn_take_press", 0, 45,
                               [this, j] { claim(boxes_[static_cast<std::size_t>(j)].tag); });
        box.clear = addPicture(*box.group, sheet(), "img_clear", 0, 0);
    }
    // Lines between neighbouring boxes.
    for (int i = 1; i < 3; ++i) {
        // Halfway between neighbours: i = 1 gives x 520 + 70 = 590, between the first two columns,
        // and i = 2 gives 730.
        newImage("img_line_v")->setPosition(kBoxX + kBoxStepX * (i - 0.5), kBoxY + kBoxStepY);
        newImage("img_line_h")->setPosition(kBoxX + kBoxStepX, kBoxY + kBoxStepY * (i - 0.5));
    }
    buyButton_ = newButton({"btn_pkgbuy_out", "btn_pkgbuy_press", [this] { buy(); }, {}});
    buyButton_->setPosition(200, 470);
    buyButtonText_ = addLabel(root, t.price, {"NanumMyeongjoExtraBold", 24}, 200, 470);

    asset_ = std::make_shared<AssetInfoBar>(context(), network_, makeShopWindows(context(), network_, store_));
    asset_->initialize();
    root.insert(asset_->display_obj());
    removes.push_back(asset_);
    charInfo_.initialize();
    root.insert(charInfo_.display_obj());
    hide();
}

// Rows are counted from 1, as the hero's progress is, so row(1) is rows_[0]. Zero and numbers past
// the end give null.
const Json* LvUpPkgScene::row(int n) const {
    if (n < 1 || n > static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(n - 1)];
}

std::string LvUpPkgScene::speechOf(int n, const char* column) const {
    const Json* r = row(n);
    if (!r) return "";
    // English text sits in a column of its own, "speech_eng" beside "speech". If that is missing
    // or null the speech is empty; the Korean text isn't used in its place.
    const std::string key = std::string(column) + (network_.getLanguage() == kLanguageEnglish ? "_eng" : "");
    const Json* text = plat::field(*r, key);
    return text && !text->is_null() ? plat::toText(*text) : "";
}

void LvUpPkgScene::show(int pkgNo) {
    pkgNo_ = pkgNo;
    // The gateway gets a plain pointer to the bar, which removeAll takes back before the bar goes.
    network_.setAssetInfo(asset_.get());
    UIBase::show();
    asset_->showUI();
    asset_->run();
    charInfo_.showUI();
    charInfo_.refresh();
    backKey_ = context().state().backKeys.push(BackHandler([this] { onBack(); }, this));
}

void LvUpPkgScene::stop() {
    UIBase::stop();
    // The bar doesn't exist until initialize has run, and stop may come earlier.
    if (asset_) asset_->stop();
}

void LvUpPkgScene::refresh() {
    if (!uiinitialized()) return;
    const PackageTexts& t = network_.getLanguage() == kLanguageEnglish ? kEnglish : kKorean;
    const Json hero = network_.getChar().is_object() ? network_.getChar() : Json::object();
    const double packageLv = plat::readNumber(hero.value("package_lv", Json(0))).value_or(0);
    const double accLevel = plat::readNumber(hero.value("acc_level", Json(0))).value_or(0);
    // A package's first row describes the purchase and the rows after it the rewards. The package
    // counts as bought once the hero's progress is beyond that first row's tier.
    const int first = kRowsPerPackage * (pkgNo_ - 1) + 1;
    const bool bought = row(first) && number(row(first), "tier") < packageLv;

    buyButton_->setVisible(false);
    buyButtonText_->setVisible(false);
    const int last = kRowsPerPackage * pkgNo_;
    if (!bought) {
        speechText_->setText(speechOf(first, "speech"));
        buyButton_->setVisible(true);
        buyButtonText_->setVisible(true);
    } else if (packageLv == last) {
        speechText_->setText(speechOf(last, "speech2"));
    } else {
        // The row after the hero's progress holds the next reward. If its level is reached, its
        // own speech invites the player to take it; otherwise the current row's second speech is
        // shown until then.
        const int passed = static_cast<int>(packageLv);
        const bool claimable = row(passed + 1) && number(row(passed + 1), "lv") <= accLevel;
        speechText_->setText(claimable ? speechOf(passed + 1, "speech") : speechOf(passed, "speech2"));
    }

    for (int j = 1; j <= kRewards; ++j) {
        Box& box = boxes_[static_cast<std::size_t>(j - 1)];
        const Json* r = row(first + j);
        // This equals the tag: in package 1 the second reward is in row 3 but is step 2. With
        // package_lv 2 it can be taken, with 3 it has been received, and with 1 it is still
        // locked. An unreached level keeps it locked whatever the step.
        const double step = kRowsPerPackage * (pkgNo_ - 1) + j;
        box.tag = first + j - 1;
        box.state = RewardState::Locked;
        if (bought && r && number(r, "lv") <= accLevel) {
            if (step < packageLv) box.state = RewardState::Received;
            if (step == packageLv) box.state = RewardState::Receivable;
        }
        box.group->setVisible(r != nullptr);
        box.diaCount->setText("x" + plat::toText(r ? r->value("cash", Json(0)) : Json(0)));
        box.subject->setText(j == 1 ? t.instantly
                                    : fillText(t.reach, {plat::toText(r ? r->value("lv", Json(0)) : Json(0))}));
        const bool open = box.state != RewardState::Locked;
        box.subject->setFillColor(open ? kOpenCaption : kLockedCaption);
        box.bg->setVisible(box.state == RewardState::Receivable);
        box.button->setVisible(box.state == RewardState::Receivable);
        box.clear->setVisible(box.state == RewardState::Received);
        box.diaIcon->setAlpha(open ? 1 : kLockedAlpha);
        box.diaCount->setAlpha(open ? 1 : kLockedAlpha);
    }
}

void LvUpPkgScene::onBack() {
    backKey_.reset();
    network_.ui().gotoScene(kVillageScene);
}

void LvUpPkgScene::buy() {
    if (busy_) return;
    busy_ = true;
    auto alive = alive_.watch();
    if (runtime().settings().flag("simulator")) {
        network_.cloud().lvPkgPurchase(alive_, "simulator", [this](const Json&) {
            busy_ = false;
            refresh();
        });
        return;
    }
    network_.ui().showBusy();
    asset_->stop();
    store_.purchase(StoreClient::kLevelPackage, [this, alive] {
        if (!alive) return;
        busy_ = false;
        network_.ui().hideBusy();
        asset_->run();
        refresh();
    });
}

void LvUpPkgScene::claim(int step) {
    if (busy_) return;
    busy_ = true;
    network_.cloud().lvPkgReceive(alive_, step, [this](const Json&) {
        busy_ = false;
        refresh();
        // The reward is paid in diamonds, so the bar's amounts are brought up to date as well.
        asset_->refresh();
    });
}

void LvUpPkgScene::removeAll() {
    if (!uiinitialized()) return;
    // The gateway keeps no bar that is going.
    if (network_.assetInfo() == asset_.get()) network_.setAssetInfo(nullptr);
    charInfo_.removeAll();
    UIBase::removeAll();
}

}  // namespace ov
