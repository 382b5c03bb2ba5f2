/*
 * Keeps a row of currency numbers and a stamina countdown up to date and opens the shop windows
 * from it. The first initialize call builds the pieces and leaves the group at the hidden height;
 * showUI slides it in, and run starts the one-second tick and the resume listener that stop takes
 * down again. Tick, resume reply and outside callers all end in refresh, which writes the texts
 * and leaves the positions to a delayed layout. A touch passes through build, which prepares a
 * window once, and then present.
 */
#include "screens/shop/assetinfo.h"

#include <cmath>
#include <cstdio>

#include "core/functions.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

const SheetFields kAssetInfoSheet{"images/ui/assetinfo/assetinfo.png", "imageAtlases.assetinfo", false};
constexpr double kRowY = 26;
constexpr double kGap = 4;
constexpr double kRightEdge = 956;
constexpr double kTimeY = 62;

double width(const plat::DisplayObject& object) { return object.localBounds().width() * std::fabs(object.xScale()); }

// Puts an object with its right edge at `right`; gives its left edge.
double placeLeftOf(plat::DisplayObject& object, double right) {
    // Local bounds are measured from the anchor, so this works for any anchor. A centred piece 40
    // wide has xMax 20: with right at 900 it lands at x 880 and 860 is returned. An empty piece
    // stays where it is and takes no width, though layout still subtracts a gap for it.
    const plat::Bounds b = object.localBounds();
    if (b.empty()) return right;
    object.setX(right - b.xMax * object.xScale());
    return right - b.width() * object.xScale();
}

double centreX(const plat::DisplayObject& object) {
    // The bounds' middle is the offset from the anchor to the visual centre. A right-anchored text
    // spanning -40 to 0 at x 500 has its centre at 480.
    const plat::Bounds b = object.localBounds();
    return object.x() + (b.empty() ? 0 : (b.xMin + b.xMax) / 2 * object.xScale());
}

std::string whole(double value) { return std::to_string(static_cast<long long>(std::floor(value))); }

}  // namespace

AssetInfoBar::AssetInfoBar(GameContext& context, ModuleNetwork& network, ShopWindows windows)
    : UIBase(context, kAssetInfoSheet),
      network_(network),
      windows_(std::move(windows)) {}

AssetInfoBar::~AssetInfoBar() {
    fateTimeTimer_.cancel();
    layoutTimer_.cancel();
    // The listener captures this, so it must not outlive the bar. An id of 0 means none is
    // registered.
    if (onSystemEvent_) runtime().app().removeSystemListener(onSystemEvent_);
}

void AssetInfoBar::initialize(RefreshList refreshList) {
    // A second call returns here, so its refreshList is dropped and the first one stays in force.
    if (uiinitialized()) return;
    UIBase::initialize();
    refreshList_ = std::move(refreshList);
    // The windows are torn down with the bar.
    for (const auto& window : {windows_.gold, windows_.fate, windows_.dia})
        if (window) removes.push_back(window);

    Pieces& p = pieces_;
    p.bg1 = newImage("bg_asset_left");
    p.bg2 = newImage("bg_asset_middle");
    p.bg3 = newImage("bg_asset_right");
    // Anchored on the right, each background's x is its right edge, and stretching the middle one
    // in layout grows it leftwards only.
    p.bg1->setAnchorX(1);
    p.bg2->setAnchorX(1);
    p.bg3->setAnchorX(1);
    p.bg3->setX(kRightEdge);
    for (const auto& bg : {p.bg1, p.bg2, p.bg3}) bg->setY(kRowY);

    p.stoneIcon = newImage("icon_stone");
    p.stoneNum = newCandyText("num_topmain", "0");
    p.goldIcon = newImage("icon_gold");
    p.goldNum = newCandyText("goldFont", "0");
    p.goldNum->setScale(0.8, 0.8);
    p.buyGold = newButton({"btn_plus_out", "btn_plus_press", [this] { onBuyGold(); }, {}});
    p.diaIcon = newImage("icon_dia");
    p.diaNum = newCandyText("num_topmain", "0");
    p.buyDia = newButton({"btn_plus_out", "btn_plus_press", [this] { onBuyDia(); }, {}});
    p.fateIcon = newImage("icon_fate");
    p.fateNum = newCandyText("num_topmain", "0/0");
    p.buyFate = newButton({"btn_plus_out", "btn_plus_press", [this] { onBuyFate(); }, {}});
    for (plat::DisplayObject* piece : std::initializer_list<plat::DisplayObject*>{
             p.stoneIcon.get(), p.stoneNum.get(), p.goldIcon.get(), p.goldNum.get(), p.buyGold.get(), p.diaIcon.get(),
             p.diaNum.get(), p.buyDia.get(), p.fateIcon.get(), p.fateNum.get(), p.buyFate.get()}) {
        piece->setY(kRowY);
    }
    p.timeBg = newImage("bg_fate_time");
    p.fateTime = newCandyText("num_topmain_time", "05:00");
    p.timeMax = newImage("text_max");
    for (const auto& piece :
         std::initializer_list<plat::DisplayObject*>{p.timeBg.get(), p.fateTime.get(), p.timeMax.get()})
        piece->setY(kTimeY);
    // The countdown is what shows until the first tick; updateFate then chooses between it and
    // this label.
    p.timeMax->setVisible(false);

    // Number and icon act like the plus button beside them, which gives each currency a larger
    // touch area.
    onTouchStart(p.fateNum, &AssetInfoBar::onBuyFate);
    onTouchStart(p.fateIcon, &AssetInfoBar::onBuyFate);
    onTouchStart(p.diaNum, &AssetInfoBar::onBuyDia);
    onTouchStart(p.diaIcon, &AssetInfoBar::onBuyDia);
    onTouchStart(p.goldNum, &AssetInfoBar::onBuyGold);
    onTouchStart(p.goldIcon, &AssetInfoBar::onBuyGold);
    setInit();
}

void AssetInfoBar::onTouchStart(const std::shared_ptr<plat::DisplayObject>& object, void (AssetInfoBar::*action)()) {
    // The action runs on Began alone, so one press opens the window once however many later phases
    // arrive; true is returned for every phase.
    object->addTouchListener([this, action](const plat::TouchEvent& event) {
        if (event.phase == plat::TouchPhase::Began) (this->*action)();
        return true;
    });
}

void AssetInfoBar::setInit() { display_obj()->setY(kHiddenY); }

void AssetInfoBar::showUI() {
    // The resting position is set first because a from-tween starts at the given value and ends at
    // the current one: here from -200 to 0 in 500 ms.
    display_obj()->setY(0);
    plat::TweenParams slide;
    slide.values = {{plat::TweenProperty::Y, kHiddenY}};
    slide.time = kSlideMs;
    transitions["showUI"] = runtime().app().tweens().from(alive_, display_obj(), std::move(slide));
}

void AssetInfoBar::run() {
    refresh();
    // The handle doubles as the running flag, so calling run again refreshes the numbers without
    // adding a second tick. The final 0 makes the timer repeat without end.
    if (!fateTimeTimer_) {
        fateTimeTimer_ = runtime().app().performWithDelay(
            alive_, 1000, [this](const plat::TimerEvent&) { updateFate(); }, 0);
    }
    if (!onSystemEvent_) {
        auto alive = alive_.watch();
        onSystemEvent_ = runtime().app().addSystemListener([this, alive](const plat::SystemEvent& event) {
            if (event.type != plat::SystemEventType::ApplicationResume) return;
            // Time spent suspended is settled by asking for the player state again instead of
            // counting the missed ticks. The reply redraws only while the UI is built.
            network_.cloud().getUser(alive_, [this](const plat::Json&) {
                if (uiinitialized()) refresh();
            });
        });
    }
}

void AssetInfoBar::stop() {
    UIBase::stop();
    fateTimeTimer_.cancel();
    // Emptying the handle makes running() false and lets the next run start a new timer; resetting
    // the listener id below does the same for the listener.
    fateTimeTimer_ = {};
    if (onSystemEvent_) runtime().app().removeSystemListener(onSystemEvent_);
    onSystemEvent_ = 0;
}

void AssetInfoBar::updateFate() {
    const double chargeTime = network_.clock().getChargeTime();
    const double now = network_.getCurrentTime();
    // With a charge time of 300 and the last charge 120 seconds ago, 180 remain and the text reads
    // 03:00.
    double remaining = chargeTime - (now - network_.player().getStaminaChargedAt());
    const double maximum = network_.player().getMaxStamina();
    if (remaining < 0 && network_.getStamina().value_or(0) < maximum) {
        // One point a tick at most: the backend's own count comes with its next reply.
        network_.player().increaseStamina();
        // Charging restarts from now, so overshoot is not carried over: 900 seconds elapsed at a
        // charge time of 300 adds one point, and the countdown begins again at 300.
        network_.player().setChargedAt(now);
        remaining = chargeTime;
    }
    // Stamina is read again because the point just added may have filled it.
    const bool full = network_.getStamina().value_or(0) >= maximum;
    pieces_.fateTime->setVisible(!full);
    pieces_.timeBg->setVisible(!full);
    pieces_.timeMax->setVisible(full);
    if (!full) {
        // Fractions are cut off, so 185.7 shows as 03:05. Minutes do not roll over into hours:
        // 3700 seconds would show as 61:40.
        const long long left = static_cast<long long>(std::max(0.0, remaining));
        char text[48];
        std::snprintf(text, sizeof text, "%02lld:%02lld", left / 60, left % 60);
        pieces_.fateTime->setText(text);
    }
    refresh();
}

void AssetInfoBar::refresh() {
    if (!uiinitialized()) return;
    // A balance that is not known yet is shown as 0.
    pieces_.fateNum->setText(whole(network_.getStamina().value_or(0)) + "/" + whole(network_.player().getMaxStamina()));
    pieces_.diaNum->setText(comma_value(std::floor(network_.getCash().value_or(0))));
    pieces_.goldNum->setText(comma_value(std::floor(network_.getGold().value_or(0))));
    pieces_.stoneNum->setText(comma_value(std::floor(network_.getEStone().value_or(0))));
    // The new widths are known once the texts are laid out.
    layoutTimer_.cancel();
    // The handle holds one pending layout at a time, so several refreshes in quick succession end
    // in a single pass.
    layoutTimer_ = runtime().app().performWithDelay(alive_, 1, [this](const plat::TimerEvent&) { layout(); });
}

void AssetInfoBar::layout() {
    const Pieces& p = pieces_;
    // Pieces are placed from right to left, starting one gap inside the right cap. With a cap 60
    // wide the first right edge is 956 - 60 - 4 = 892. Wider numbers therefore push everything
    // after them further left.
    double right = kRightEdge - width(*p.bg3) - kGap;
    plat::DisplayObject* const order[] = {p.buyFate.get(),  p.fateNum.get(),  p.fateIcon.get(), p.buyDia.get(),
                                          p.diaNum.get(),   p.diaIcon.get(),  p.buyGold.get(),  p.goldNum.get(),
                                          p.goldIcon.get(), p.stoneNum.get(), p.stoneIcon.get()};
    for (plat::DisplayObject* piece : order) right = placeLeftOf(*piece, right) - kGap;
    // The loop subtracts a gap after the last piece too; adding it back gives the stone icon's
    // true left edge.
    const double stoneLeft = right + kGap;
    const double middleRight = kRightEdge - width(*p.bg3);
    p.bg2->setX(middleRight);
    // The middle background is scaled to span from the stone icon to the right cap. With edges at
    // 362 and 896 the scale is 534 / 178 = 3.
    p.bg2->setXScale((middleRight - stoneLeft) / kMiddleWidth);
    p.bg1->setX(stoneLeft);
    // The countdown sits under the fate number.
    for (const auto& piece :
         std::initializer_list<plat::DisplayObject*>{p.timeBg.get(), p.fateTime.get(), p.timeMax.get()})
        piece->setX(centreX(*p.fateNum));
}

void AssetInfoBar::build(ShopWindowBase& window, bool& inited) {
    if (inited) return;
    // A window that was already initialised elsewhere is only inserted into this group.
    if (!window.uiinitialized()) window.initialize(static_cast<AssetInfo*>(this));
    display_obj()->insert(window.display_obj());
    inited = true;
}

void AssetInfoBar::present(ShopWindowBase& window) {
    window.show();
    window.refresh();
    // The windows are children of the bar's group, so raising the group lifts them above its
    // siblings as well.
    display_obj()->toFront();
}

void AssetInfoBar::onBuyFate() {
    if (!windows_.fate) return;
    build(*windows_.fate, buyFateInited_);
    present(*windows_.fate);
}

void AssetInfoBar::onBuyDia() {
    if (!windows_.dia) return;
    build(*windows_.dia, buyDiaInited_);
    present(*windows_.dia);
}

void AssetInfoBar::onBuyGold() {
    if (!windows_.gold) return;
    // Built at once like the others; shown only once today's use count is in.
    if (!buyGoldInited_ && !windows_.gold->uiinitialized()) windows_.gold->setRefreshList(refreshList_);
    build(*windows_.gold, buyGoldInited_);
    // The uses count can change between openings, so it is asked for on every press and not just
    // the first.
    network_.cloud().checkBuyGoldCount(alive_, [this](const plat::Json&) {
        if (uiinitialized()) present(*windows_.gold);
    });
}

void AssetInfoBar::removeAll() {
    if (!uiinitialized()) return;
    // layout dereferences the pieces without checking them, so a pending one is cancelled before
    // they are torn down.
    layoutTimer_.cancel();
    UIBase::removeAll();
}

}  // namespace ov
