/*
 * Builds the three-box diamond shop once, shows and hides it, and sends a purchase through its
 * checks to the backend. Box rows, event flags and the odds address are read in the constructor,
 * so every later showing and purchase works from that snapshot. Each button carries only a product
 * id, and buy looks up its price and count again. The object ids in the reply go to the GachaPopup
 * this window owns, which plays the reveal on top of it.
 */
#include "growth/shop/equippopup.h"

#include "core/functions.h"
#include "core/globals.h"
#include "core/services/ga.h"
#include "growth/shop/gachapopup.h"
#include "online/gateway/module_network.h"
#include "online/gateway/checkinventory.h"
#include "online/records/visitmarks.h"
#include "online/startup/checkstatus.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

constexpr double kBoxX[] = {205, 480, 755};
constexpr double kTitleY = 150, kBoxY = 290, kUpperY = 440, kLowerY = 520;

// A flag counts only as the exact string "TRUE"; a missing field, a JSON boolean or "true" in
// lower case all read as off.
bool isTrue(const Json& record, const std::string& key) {
    const Json* value = plat::field(record, key);
    return value && value->is_string() && value->get<std::string>() == "TRUE";
}

}  // namespace

// Hero ids 20001 to 20004 map to indexes 0 to 3 and any other id falls back to 0. Box 2 ignores
// the hero: hero 20003 gets "slot/slot1_berserker1" for box 1 but "slot/slot2_archer1" for box 2.
std::string EquipPopup::boxPicture(int hero, int box) {
    static const char* const kHeroes[] = {"rejet1", "archer1", "berserker1", "coil1"};
    const int index = hero >= 20001 && hero <= 20004 ? hero - 20001 : 0;
    const std::string name = box == 2 ? "archer1" : kHeroes[index];
    return "slot/slot" + std::to_string(box) + "_" + name;
}

EquipPopup::EquipPopup(GameContext& context, ModuleNetwork& network)
    : UIBase(context, equipShopSheet()),
      network_(network) {
    boxRows_ = network_.tableRows("json_randomboxinfo");
    // Only the first row of the event table is kept; without a non-empty array events_ stays as
    // constructed.
    if (auto stored = network_.getBox().get("json_eventinfo"); stored && stored->is_array() && !stored->empty())
        events_ = (*stored)[0];
    const bool english = network_.getLanguage() == kLanguageEnglish;
    oddsUrl_ = runtime().settings().text(english ? "equipShop.oddsUrl_eng" : "equipShop.oddsUrl");
}

EquipPopup::~EquipPopup() { runtime().app().tweens().cancelTag(kTag); }

void EquipPopup::initialize() {
    // showPopup calls this on every opening, so the guard keeps the pictures and buttons from
    // being built twice.
    if (uiinitialized()) return;
    UIBase::initialize();
    newBlackBg();
    newImage("bg_boxpopup")->setPosition(480, 330);
    const int hero = network_.getCurrentCharacter();
    for (int c = 1; c <= kBoxes; ++c) {
        const double x = kBoxX[c - 1];
        newImage("img_texttitle" + std::to_string(c))->setPosition(x, kTitleY);
        newImage(boxPicture(hero, c))->setPosition(x, kBoxY);
        for (const bool lower : {false, true}) {
            // The product id also fixes the button's slot: box 2 has product 2 in buttons_[1] and
            // product 5 in buttons_[4], which is where buyButton looks.
            const int productId = productOf(c, lower);
            const std::string frame = lower ? "hard_btn_buydia100" : "hard_btn_buydia10";
            auto button = newButton({frame + "_out", frame + "_press", [this, productId] { buy(productId); }, {}});
            button->setPosition(x, lower ? kLowerY : kUpperY);
            buttons_[static_cast<std::size_t>(productId - 1)] = button;
        }
        newImage("icon_discount")->setPosition(x + 85, kLowerY - 20);
        auto mark = newImage("icon_event");
        mark->setScale(2.6, 2.6);
        mark->setPosition(x - 70, kBoxY - 90);
        mark->setVisible(false);
        eventIcons_[static_cast<std::size_t>(c - 1)] = mark;
    }
    // On the panel's corner, right of the currency bar's fate clock.
    newButton({"btn_X_out", "btn_X_press", [this] { onX(); }, {}})->setPosition(920, 80);
    newButton({"btn_odds_out", "btn_odds_press", [this] { openOdds(); }, {}})->setPosition(110, 590);
    // The overlay is built and inserted last, so it draws above the boxes and buttons.
    gachaPopup_ = std::make_shared<GachaPopup>(context(), network_);
    gachaPopup_->initialize();
    display_obj()->insert(gachaPopup_->display_obj());
    removes.push_back(gachaPopup_);
    display_obj()->setVisible(false);
}

bool EquipPopup::eventOn(int box) const { return isTrue(events_, "gacha" + std::to_string(box)); }

void EquipPopup::showPopup() {
    initialize();
    display_obj()->toFront();
    display_obj()->setVisible(true);
    backKey_ = context().state().backKeys.push(BackHandler([this] { onX(); }, this));
    VisitMarks(network_).setIfBeen(kVisitKey);
    auto& tweens = runtime().app().tweens();
    // Blinks left from an earlier showing are cancelled first, so that reopening doesn't stack a
    // second fade on a mark. A fade may have stopped at any alpha, hence the reset to 1 below.
    tweens.cancelTag(kTag);
    for (int c = 1; c <= kBoxes; ++c) {
        const auto& mark = eventIcons_[static_cast<std::size_t>(c - 1)];
        const bool on = eventOn(c);
        mark->setVisible(on);
        if (!on) continue;
        mark->setAlpha(1);
        plat::TweenParams fade;
        fade.values[plat::TweenProperty::Alpha] = 0;
        fade.time = kEventBlinkMs;
        fade.iterations = 0;
        fade.tag = kTag;
        tweens.to(scope(), mark, fade);
    }
}

// Closing only hides the window and gives up the back key; the built objects stay for the next
// showPopup.
void EquipPopup::onX() {
    display_obj()->setVisible(false);
    backKey_.reset();
    runtime().app().tweens().cancelTag(kTag);
}

// Yields nothing when the row, its price or its count is missing or isn't readable as a number;
// buy then does nothing.
std::optional<EquipPopup::Product> EquipPopup::product(int productId) const {
    const Json* price = findValue(boxRows_, "productId", productId, "price");
    const Json* count = findValue(boxRows_, "productId", productId, "count");
    if (!price || !count) return std::nullopt;
    auto p = plat::readNumber(*price), n = plat::readNumber(*count);
    if (!p || !n) return std::nullopt;
    return Product{*p, *n};
}

// Room for the item count is checked before the diamonds, and the backend is asked only after both
// pass. The callbacks capture no `this`: they hold the network by pointer, which must outlive
// them, and the overlay weakly, so a reply that arrives after the overlay is gone reveals nothing.
void EquipPopup::buy(int productId) {
    const auto offer = product(productId);
    if (!offer) return;
    std::weak_ptr<GachaPopup> overlay = gachaPopup_;
    ModuleNetwork* network = &network_;
    CheckInventory(network_).check(offer->count, [network, overlay, productId, price = offer->price](bool room) {
        if (!room) return;
        network->gates().checkCash(price, [network, overlay, productId] {
            network->cloud().randomBox_high(plat::Owner(overlay), productId, [overlay](const Json& objectIds) {
                if (auto shown = overlay.lock()) shown->run(kSkin, objectIds);
            });
        });
    });
}

void EquipPopup::openOdds() {
    // A setting that isn't a web address makes the button do nothing.
    if (isWebAddress(oddsUrl_)) runtime().device().openURL(oddsUrl_);
}

}  // namespace ov
