/*
 * Runs a staged ceremony in one window. initialize() builds the groups once, and show() sets them
 * back to the shop and starts the delayed speech bubble. An accepted offer goes through rebirth()
 * and send() to the backend, whose reply calls showRebirth(), where two timers drive the white
 * flash and the swap to the last stage. Timers and the hold on the back button outlast the calls
 * that start them, so stop(), removeAll() and the destructor all end them. Timer, popup and store
 * callbacks test a life token before they touch the window, because they may run after it is gone.
 */
#include "growth/rebirth/rebirth.h"

#include "core/globals.h"
#include "growth/common/textrequest.h"
#include "online/gateway/module_network.h"
#include "online/records/visitmarks.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

// Stage 3 is laid out symmetrically about this point: a side piece at x 90 lies 390 to the left of
// 480, and its mirrored twin at 870 lies 390 to the right.
constexpr double kCentreX = 480, kCentreY = 320;

SheetFields rovazoSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/rovazoscene/rovazoscene.png";
    fields.imageSheetLua = "imageAtlases.rovazoscene";
    fields.initIcon = false;
    return fields;
}

struct Texts {
    const char *freeOffer, *quickOffer, *elixir, *buyQuestion, *description, *price;
};

const Texts kKorean{
    "영혼을 가진 그대라면 영혼은 그대로인 채, 신체의 시간만 과거로 되돌리는\n‘환생’이 가능합니다. 더 강해지기 위해 환생을 하시겠습니까?",
    "그대는 다른 자들보다 더 큰 강함을 추구하고 있군요. 빠른 환생은 ‘환생의 비약’으로 가능합니다. 빠른 환생을 하시겠습니까?",
    "환생의 비약",
    "신비한 꽃으로 만든 환생의 비약입니다. 구매하시겠습니까?",
    "신비한 꽃으로 만든\n환생의 비약입니다.",
    "3,300원"};
const Texts kEnglish{
    "If you are a soul, you can rebirth your soul back into the past.\nWould you like to rebirth to be stronger?",
    "You are seeking greater strength than others. Quick rebirth is possible with the Elixir of Life. Would you like a "
    "quick rebirth?",
    "Elixir of Life",
    "An elixir to rebirth your soul, made with mystical flowers. Do you want to purchase?",
    "An elixir to rebirth your soul, made with mystical flowers.",
    "$2.99"};

std::shared_ptr<plat::Sprite> picture(UIBase& owner, plat::Group& group, const std::string& frame, double x, double y,
                                      double scale = 1) {
    auto image = owner.newImage(frame);
    image->setPosition(x, y);
    image->setScale(scale, scale);
    group.insert(image);
    return image;
}

// Either the device or the "simulator" setting is enough; purchaseBrew() chooses its path by the
// result.
bool simulator(plat::Runtime& runtime) {
    return runtime.device().isSimulator() || runtime.settings().flag("simulator");
}

}  // namespace

Rebirth::Rebirth(GameContext& context, ModuleNetwork& network, HeroFigureFactory figures, ElixirStore store)
    : UIBase(context, rovazoSheet()),
      runtime_(context.runtime()),
      network_(network),
      figures_(std::move(figures)),
      store_(std::move(store)) {}

// Covers a window destroyed without removeAll(): pending timers go, a back button still held is
// released and the hero figure is torn down. After removeAll() the hold is off and pc_ is null, so
// neither is done twice.
Rebirth::~Rebirth() {
    timers_.cancelAll();
    holdBack(false);
    if (pc_) pc_->removeAll();
}

// Takes the image sheet from the window's own fields, so the skeletons share its atlas. Playing
// and pausing at once leaves the animation started but still, ready for a later play() or
// resume().
std::shared_ptr<Spine> Rebirth::skeleton(const std::string& file) {
    auto animation = std::make_shared<Spine>(context());
    SpineOptions options;
    options.jsonFile = "images/ui/rovazoscene/" + file;
    options.imageSheet = fields().imageSheet;
    options.imageSheetLua = fields().imageSheetLua;
    animation->initialize(options);
    animation->display_obj()->setPosition(kCentreX, kCentreY);
    animation->setSequence("animation", false);
    animation->play();
    animation->pause();
    return animation;
}

void Rebirth::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    // Has to be known before buildShop(), which picks its texts by it. The body runs once, so a
    // later change of language does not reach the labels already built.
    english_ = network_.getLanguage() == kLanguageEnglish;
    buildShop();
    scene2_ = newGroup();
    whiteBg_ = newWhite();
    whiteBg_->setAlpha(0);
    scene2_->insert(whiteBg_);
    buildStage3();
    scene1_->setVisible(false);
    scene3_->setVisible(false);
}

void Rebirth::buildShop() {
    const Texts& t = english_ ? kEnglish : kKorean;
    scene1_ = newGroup();
    auto& s1 = *scene1_;
    // Insertion order is drawing order: the clerk goes between the back and front pictures of the
    // shop, and the curtain and the burst go in last to lie over the rest of the group.
    picture(*this, s1, "rovazoshop_b", kCentreX, kCentreY, 2);
    picture(*this, s1, "img_clerk", 300, 380);
    picture(*this, s1, "rovazoshop_f", kCentreX, kCentreY, 2);
    speechs_ = std::make_shared<plat::Group>();
    s1.insert(speechs_);
    picture(*this, *speechs_, "img_inven_speech", 650, 230);
    offer_ = newClerkSpeech(*this, network_.locale().getMainFont(), 470, 170);
    speechs_->insert(offer_);
    // Both answers share a group so that send() can take them away together.
    answers_ = std::make_shared<plat::Group>();
    speechs_->insert(answers_);
    auto ok = newButton({"btn_ok_out", "btn_ok_press", [this] { rebirth(); }, {}});
    ok->setScale(1.12, 1.12);
    ok->setPosition(580, 330);
    answers_->insert(ok);
    auto no = newButton({"btn_no_out", "btn_no_press", [this] { onBack(); }, {}});
    no->setPosition(720, 330);
    answers_->insert(no);

    // brew_ is a child of speechs_, so it fades in and moves with the bubble; the offsets in
    // show() depend on this.
    brew_ = std::make_shared<plat::Group>();
    speechs_->insert(brew_);
    picture(*this, *brew_, "bg_wakeup", 650, 470);
    picture(*this, *brew_, "wakeup", 560, 470);
    picture(*this, *brew_, "text_wakeup", 680, 420);
    picture(*this, *brew_, "icon_myhave", 520, 510);
    have_ = newCandyText("num_attendance01", "0");
    have_->setPosition(540, 510);
    brew_->insert(have_);
    TextSpec description = textRequest(780, 465, network_.locale().getMainFont(), 16, std::nullopt, t.description, 200);
    description.align = plat::TextAlign::Right;
    brew_->insert(newText(description));
    auto buy = newButton({"btn_price_out", "btn_price_press", [this] { askBrew(); }, {}});
    buy->setPosition(740, 520);
    brew_->insert(buy);
    // The price is a separate label at the button's own centre, inserted after the button so that
    // it is drawn on top.
    TextSpec price = textRequest(740, 520, "NanumMyeongjoExtraBold", 24, std::nullopt, t.price);
    price.align = plat::TextAlign::Center;
    price_ = newText(price);
    brew_->insert(price_);

    curtain_ = skeleton("curtain.json");
    s1.insert(curtain_->display_obj());
    burst_ = skeleton("awaken-shop.json");
    s1.insert(burst_->display_obj());
}

void Rebirth::buildStage3() {
    scene3_ = newGroup();
    auto& s3 = *scene3_;
    picture(*this, s3, "bg_galaxy", kCentreX, kCentreY, 2);
    picture(*this, s3, "img_shadow", 478, 560);
    awaken_ = skeleton("awaken.json");
    s3.insert(awaken_->display_obj());
    picture(*this, s3, "bg_rainbow", kCentreX, kCentreY, 2)->setBlendMode(plat::BlendMode::Multiply);
    picture(*this, s3, "img_side1", 90, kCentreY);
    picture(*this, s3, "img_side2", 90, 470);
    picture(*this, s3, "img_side1", 870, kCentreY)->setScale(-1, 1);
    picture(*this, s3, "img_side2", 870, 470)->setScale(-1, 1);
    picture(*this, s3, "img_titlebg", kCentreX, 70);
    picture(*this, s3, "text_title", kCentreX, 70);
    picture(*this, s3, "text_lv", 380, 140);
    before_ = newCandyText("num_chargegold", "");
    before_->setPosition(430, 140);
    s3.insert(before_);
    picture(*this, s3, "text_arrow", kCentreX, 140);
    picture(*this, s3, "text_lv", 540, 140);
    after_ = newCandyText("num_chargegold", "1");
    after_->setPosition(590, 140);
    s3.insert(after_);
    picture(*this, s3, "img_topscreen", kCentreX, 40);
    auto ok =
        newButton({"btn_ok_out",
                   "btn_ok_press",
                   [this] {
                       auto& scenes = runtime_.scenes();
                       scenes.gotoScene(scenes.previousName().empty() ? "scene.emptyscene" : scenes.previousName());
                   },
                   {}});
    ok->setScale(1.12, 1.12);
    ok->setPosition(860, 590);
    s3.insert(ok);
    plat::SpriteSequence loop;
    loop.name = "eff";
    // Eleven frames in 1100 ms give 100 ms a frame. They are taken by index from this one on, so
    // they must follow one another in the sheet.
    loop.start = sheet()->frameIndex("eff_buy_top01");
    loop.count = 11;
    loop.time = 1100;
    eff_ = newSprite({loop});
    eff_->setBlendMode(plat::BlendMode::Screen);
    eff_->setPosition(kCentreX, 590);
    s3.insert(eff_);
    // With no factory, or one that returns nothing, the stage simply has no hero, which is why the
    // uses of pc_ test it first. The figure goes in before img_chscreen so that the picture's
    // Screen blend falls over it.
    if (figures_) pc_ = figures_(network_.getCurrentCharacter());
    if (pc_) {
        pc_->setPos(478, 481);
        pc_->hideShadow();
        s3.insert(pc_->imageGroup());
    }
    picture(*this, s3, "img_chscreen", 478, 440)->setBlendMode(plat::BlendMode::Screen);
    // The order matters: turnClocks() takes the direction of turn from the index, and the loop
    // below gives indexes 4 and 5, the two img_textscreen entries, a Screen blend. Moving an entry
    // can change both.
    const std::array<std::tuple<const char*, double, double, double>, kClocks> clocks{{
        {"img_clock_side_2", 160, 260, 1},
        {"img_clock_side_1", 200, 470, 1},
        {"img_clock_side_2", 800, 260, 1},
        {"img_clock_side_1", 760, 470, 0.45},
        {"img_textscreen", 200, 320, 1},
        {"img_textscreen", 760, 320, 1},
        // Low enough that, turning, it never reaches the level line at y 140.
        {"img_clock_top", kCentreX, 340, 1},
    }};
    for (int i = 0; i < kClocks; ++i) {
        const auto& [frame, x, y, scale] = clocks[static_cast<std::size_t>(i)];
        auto piece = picture(*this, s3, frame, x, y, scale);
        if (i == 4 || i == 5) piece->setBlendMode(plat::BlendMode::Screen);
        clocks_[static_cast<std::size_t>(i)] = piece;
    }
}

// May be called again on a window already built: initialize() then returns at once, and the
// visibility of the groups, the texts and the white cover are set back for stage 1.
void Rebirth::show(const Json& params) {
    initialize();
    UIBase::show();
    const Texts& t = english_ ? kEnglish : kKorean;
    const Json* fast = plat::field(params, "ifFast");
    // Only a JSON boolean true selects the quick kind; a missing field, a number or the text
    // "true" gives the free one.
    fastRebirth_ = fast && fast->is_boolean() && fast->get<bool>();
    speechs_->setVisible(false);
    speechs_->setAlpha(0);
    offer_->setText(fastRebirth_ ? t.quickOffer : t.freeOffer);
    // For the quick kind the bubble rises by 115 while its child brew_ drops by 115, so the elixir
    // panel's net shift is 0 and it keeps its built place below the raised bubble. For the free
    // kind both offsets are 0.
    speechs_->setY(fastRebirth_ ? -kQuickLift : 0);
    brew_->setY(fastRebirth_ ? kQuickLift : 0);
    brew_->setVisible(fastRebirth_);
    if (fastRebirth_) refresh();
    VisitMarks(network_).setIfBeen(kContentKey);
    scene1_->setVisible(true);
    scene2_->setVisible(false);
    scene3_->setVisible(false);
    answers_->setVisible(true);
    burst_->display_obj()->setVisible(false);
    whiteBg_->setAlpha(0);
    // Taken before a request is sent, so this is the level the hero gives up; a record without a
    // level shows "1". The level afterwards is fixed at "1" and not read from the reply.
    const Json* level = plat::field(network_.getChar(), "level");
    beforeLv_ = level ? plat::toText(*level) : "1";
    afterLv_ = "1";
    before_->setText(beforeLv_);
    after_->setText(afterLv_);
    curtain_->setSequence("animation", false);
    curtain_->play();
    burst_->setSequence("animation", false);
    // Drops what an earlier show() left pending, including a flash or a stage swap that would
    // otherwise fire over the fresh shop.
    timers_.cancelAll();
    auto alive = alive_.watch();
    // The bubble appears 3000 ms after show() and is fully opaque 500 ms later, at 3500 ms.
    timers_.add(runtime_.app().performWithDelay(alive_, kSpeechDelayMs, [this, alive](const plat::TimerEvent&) {
        if (!alive) return;
        speechs_->setVisible(true);
        fade("speech", speechs_, 1, kSpeechFadeMs);
    }));
}

void Rebirth::onBack() {
    auto& scenes = runtime_.scenes();
    scenes.gotoScene(scenes.previousName().empty() ? "scene.villagescene.villagescene" : scenes.previousName());
}

void Rebirth::refresh() {
    haveText_ = plat::numberToText(network_.player().getBrewNum());
    have_->setText(haveText_);
}

// The free kind goes out directly with null options. The quick kind lets checkBrew() choose
// between its two callbacks: the first sends the request, the second leads to the purchase
// instead.
void Rebirth::rebirth() {
    if (!fastRebirth_) return send(nullptr);
    auto alive = alive_.watch();
    network_.gates().checkBrew(
        [this, alive] {
            if (alive) send(Json{{"ifFast", true}});
        },
        [this, alive] {
            if (alive) purchaseBrew();
        });
}

// The answers are hidden first so that a second press cannot send the request again. The back
// button stays held until stage 3 appears or the window is stopped.
void Rebirth::send(const Json& options) {
    answers_->setVisible(false);
    holdBack(true);
    network_.cloud().rebirth(
        alive_, [this](const Json&) { showRebirth(); }, options);
}

void Rebirth::askBrew() {
    const Texts& t = english_ ? kEnglish : kKorean;
    auto alive = alive_.watch();
    network_.ui().showYesNoPopup(t.elixir, t.buyQuestion,
                                 [this, alive] {
                                     if (alive) purchaseBrew();
                                 },
                                 {});
}

// Ends by renewing the elixir count only. The rebirth is not sent from here, so after buying the
// player has to press OK again.
void Rebirth::purchaseBrew() {
    auto alive = alive_.watch();
    auto refreshed = [this, alive] {
        if (alive) refresh();
    };
    // Only the development simulator buys without a store, and without a receipt.
    if (simulator(runtime_)) {
        network_.cloud().brewPurchase(alive_, "", [refreshed](const Json&) { refreshed(); });
        return;
    }
    GatewayUi& ui = network_.ui();
    ui.showBusy();
    if (!store_) {
        ui.hideBusy();
        return refreshed();
    }
    // The busy sign stays up until the store calls back. It is reached through ui and not through
    // this, so it is removed even if the window has gone by then; refreshed() makes its own test.
    store_([&ui, refreshed] {
        ui.hideBusy();
        refreshed();
    });
}

// The times interlock: the flash starts at 3600 ms and takes 800, so the screen is fully white at
// 4400, just when the second timer swaps the stages behind it. The white is gone 500 ms later, at
// 4900. Changing one constant means adjusting the others.
void Rebirth::showRebirth() {
    scene2_->setVisible(true);
    burst_->display_obj()->setVisible(true);
    burst_->setSequence("animation", false);
    burst_->play();
    auto alive = alive_.watch();
    timers_.add(runtime_.app().performWithDelay(alive_, kFlashAtMs, [this, alive](const plat::TimerEvent&) {
        if (alive) fade("white", whiteBg_, 1, kFlashInMs);
    }));
    timers_.add(runtime_.app().performWithDelay(alive_, kStage3AtMs, [this, alive](const plat::TimerEvent&) {
        if (!alive) return;
        scene1_->setVisible(false);
        scene3_->setVisible(true);
        awaken_->resume();
        eff_->play();
        if (pc_) {
            // The figure was made in buildStage3(), before the rebirth, so its look is renewed as
            // it comes into view.
            pc_->refreshLook();
            pc_->standLeft();
            pc_->hideShadow();
        }
        holdBack(false);
        fade("white", whiteBg_, 0, kFlashOutMs);
        turnClocks();
    }));
}

void Rebirth::turnClocks() {
    auto& tweens = runtime_.app().tweens();
    for (int i = 0; i < kClocks; ++i) {
        const auto& piece = clocks_[static_cast<std::size_t>(i)];
        // A turn left from an earlier ceremony would go on beside the new one. Starting again from
        // 0 also lets a full turn end at the angle where it began.
        tweens.cancelTarget(piece);
        piece->setRotation(0);
        plat::TweenParams turn;
        // Index 0 turns by 360 and index 1 by -360, so neighbours in the table run opposite ways;
        // the random 10 to 12 seconds keep them out of step.
        turn.values[plat::TweenProperty::Rotation] = i % 2 == 0 ? 360 : -360;
        turn.time = context().runtime().random().range(10000, 12000);
        turn.iterations = 0;
        turn.tag = kClockTag;
        tweens.to(scope(), piece, turn);
    }
}

// Keeps one tween per key by cancelling the old one before its handle is replaced. The "white"
// fade to 0 in stage 3 thus ends a fade to 1 that is still running, and the two never pull at the
// same alpha.
void Rebirth::fade(const std::string& key, const std::shared_ptr<plat::DisplayObject>& target, double alpha,
                   double ms) {
    plat::TweenParams params;
    params.values[plat::TweenProperty::Alpha] = alpha;
    params.time = ms;
    runtime_.app().tweens().cancel(transitions[key]);
    transitions[key] = runtime_.app().tweens().to(alive_, target, params);
}

// holdBackButton is shared state, so it is cleared only if this window set it. Without the test,
// stop() or the destructor could end a hold that something else had placed.
void Rebirth::holdBack(bool on) {
    if (!on && !holding_) return;
    holding_ = on;
    context().state().holdBackButton = on;
}

void Rebirth::stop() {
    timers_.cancelAll();
    holdBack(false);
    // The members used below exist only after initialize(). The timers and the hold do not depend
    // on it and are dealt with first.
    if (!uiinitialized()) return;
    eff_->pause();
    if (pc_) pc_->stop();
    curtain_->pause();
    awaken_->pause();
}

// stop() comes first, while the figure and the animations still exist. The animations may be null
// here if the window was never initialized, and resetting pc_ keeps the destructor from removing
// the figure again.
void Rebirth::removeAll() {
    stop();
    runtime_.app().tweens().cancelTag(kClockTag);
    for (const auto& animation : {curtain_, burst_, awaken_}) {
        if (animation) animation->removeAll();
    }
    if (pc_) pc_->removeAll();
    pc_.reset();
    UIBase::removeAll();
}

}  // namespace ov
