/*
 * Draws the battle's top bar and keeps it in step with a hero. The constructor loads what outlasts
 * one battle (sheet, fonts, buff rows), initialize builds the display objects hidden, show slides
 * them in, and run fills in the starting values and subscribes to the hero's events. Each event
 * then ends in a setter, in buff or in addExp. initialize must come before show and run, since
 * they use the group and hero it stores; removeAll undoes it and also runs at the start of
 * initialize and in the destructor.
 */
#include "battle/older/topui.h"

#include <algorithm>

#include "core/functions.h"
#include "core/ui/uibase.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/text.h"
#include "platform/storage/json_file.h"
#include "platform/storage/regular_file.h"

namespace ov {

namespace {

// An experience pop-up's group starts at x -68, glides to 0, holds, then leaves towards 132; the
// times are in milliseconds.
constexpr double kSlideIn = -68, kSlideOut = 132, kPopupMs = 200, kPopupHoldMs = 500;
constexpr double kGaugeX = 72, kHpY = 36, kMpY = 52;

// The bar's fonts, registered once their files are in the packs.
void registerFonts(const std::string& artDirectory) {
    const std::pair<const char*, const char*> fonts[] = {{"goldFont", "shop_goldfont.fnt"},
                                                         {"num_hp", "num_hp.fnt"},
                                                         {"num_sp", "num_sp.fnt"},
                                                         {"text_level", "text_level.fnt"},
                                                         {"text_highscore", "text_highscore.fnt"}};
    for (const auto& [name, file] : fonts) {
        const std::string fnt = artDirectory + "/" + file;
        // The font registry is shared, so a name already there is left alone. A missing file is
        // passed over without an error, and label() then falls back to system text.
        if (!plat::BitmapFonts::shared().has(name) && plat::isRegularFile(fnt)) {
            plat::BitmapFonts::shared().registerFont(name, fnt);
        }
    }
}

}  // namespace

// The node is one of two text classes, so at most one of the casts succeeds. The copy in text can
// be read back whichever class draws it, and is set even when there is no node.
void OlderLabel::setText(const std::string& value) {
    text = value;
    if (auto* bitmap = dynamic_cast<plat::BitmapText*>(node.get())) bitmap->setText(value);
    if (auto* system = dynamic_cast<plat::Text*>(node.get())) system->setText(value);
}

topui::topui(GameContext& context, const std::string& resourceDirectory, const std::string& artDirectory,
             OlderPauseTarget& state, const OlderDataLayer* vosteldb)
    : app_(context.app()),
      state_(state),
      vosteldb_(vosteldb),
      sheet_(loadSheet(context, kSheetInfo, kSheet)) {
    registerFonts(artDirectory);
    auto rows = plat::readJsonFile(resourceDirectory + "/" + kBuffTable);
    // A missing file or one whose top level is not an array gives an empty list: the bar still
    // works, but no buff has an icon or a message.
    buffRows_ = rows && rows->is_array() ? *rows : plat::Json::array();
}

// removeAll reaches the hero through a raw pointer to take its listeners off, so a hero given to
// initialize must outlive this bar.
topui::~topui() { removeAll(); }

std::shared_ptr<plat::Sprite> topui::image(const std::string& frame, double x, double y, plat::Group& into) {
    auto sprite = wholeSheetSprite(sheet_, frame);
    sprite->setPosition(x, y);
    into.insert(sprite);
    return sprite;
}

// The choice between bitmap and system text is made once, here; a font registered later does not
// change labels already built. The text stays empty until setText.
OlderLabel topui::label(const std::string& font, double x, double y, plat::Group& into) {
    OlderLabel made;
    if (plat::BitmapFonts::shared().has(font)) {
        made.node = std::make_shared<plat::BitmapText>(font, "");
    } else {
        plat::TextOptions options;
        options.fontSize = 12;
        made.node = std::make_shared<plat::Text>(options);
    }
    made.node->setPosition(x, y);
    into.insert(made.node);
    return made;
}

void topui::initialize(layerSetter* layerSetterOrNone, OlderTopHero& hero) {
    // Must run before pc_ is replaced: the old listeners sit on the old hero and can only be
    // removed through the old pointer.
    removeAll();
    pc_ = &hero;
    layers_ = layerSetterOrNone;
    group_ = std::make_shared<plat::Group>();
    image("bg_topgauge", 110, 45, *group_);
    image("bg_hpgaugeback", kGaugeX + 49, kHpY, *group_);
    image("bg_spgaugeback", kGaugeX + 46.5, kMpY, *group_);
    hpGuage_ = image("bg_hpgauge", kGaugeX, kHpY, *group_);
    // Anchored at its left edge, the gauge shrinks towards kGaugeX instead of towards its middle.
    // The x scale is the fill itself: 94 is full for HP, 89 for MP.
    hpGuage_->setAnchorX(0);
    hpGuage_->setXScale(kHpWidth);
    mpGuage_ = image("bg_spgauge", kGaugeX, kMpY, *group_);
    mpGuage_->setAnchorX(0);
    mpGuage_->setXScale(kMpWidth);
    image("icon_gold", 78, 80, *group_);
    image("bg_topgauge_exp", 110, 68, *group_);
    gold_ = label("goldFont", kGoldX, 80, *group_);
    gold_.node->setAnchorX(0);
    gold_.node->setScale(0.8, 0.8);
    hp_ = label("num_hp", 120, kHpY, *group_);
    mp_ = label("num_sp", 120, kMpY, *group_);
    level_ = label("text_level", 30, 45, *group_);

    buffBgGroup_ = std::make_shared<plat::Group>();
    group_->insert(buffBgGroup_);
    // Left end, stretchable middle and right end of the strip behind the buff icons. Only the
    // middle is anchored left, so refreshBuff can widen it to the right and move the right end
    // after it.
    buffBg_ = {image("bg_buff_1", 45, kIconY, *buffBgGroup_), image("bg_buff_2", 50, kIconY, *buffBgGroup_),
               image("bg_buff_3", 76, kIconY, *buffBgGroup_)};
    buffBg_[1]->setAnchorX(0);
    buffBgGroup_->setVisible(false);
    buffIconGroup_ = std::make_shared<plat::Group>();
    group_->insert(buffIconGroup_);
    buffIcons_.clear();
    // One hidden icon per buff row, at the same index as its row; refreshBuff relies on that
    // match. A row whose icon is not a frame in the sheet therefore gets icon_gold rather than
    // being skipped.
    for (std::size_t i = 0; i < buffRows_.size(); ++i) {
        const std::string icon = plat::toText(buffRows_[i].value("icon", plat::Json()));
        auto sprite =
            image(sheet_->frameIndex(icon) ? icon : "icon_gold", kIconX + kIconStep * i, kIconY, *buffIconGroup_);
        sprite->setVisible(false);
        buffIcons_.push_back(sprite);
    }

    popups_ = std::make_shared<plat::Group>();
    // The pop-ups are built once, invisible, and reused by addExp. Their children keep fixed
    // places; only the enclosing group moves and fades.
    for (auto& pop : expTexts_) {
        pop.group = std::make_shared<plat::Group>();
        image("text_exp", 100, 150, *pop.group);
        pop.number = label("goldFont", 150, 150, *pop.group);
        pop.group->setAlpha(0);
        pop.inUse = false;
        popups_->insert(pop.group);
    }
    group_->insert(popups_);

    plat::ButtonOptions options;
    options.sheet = sheet_;
    options.defaultFrame = "pause_out";
    options.overFrame = "pause_press";
    // pause_ changes only here, after the call to the battle state, so it tells what this button
    // last did and not whether something else paused the battle.
    options.onRelease = [this](const plat::ButtonEvent&) {
        if (!pause_) {
            state_.pause();
        } else {
            state_.resume();
        }
        pause_ = !pause_;
    };
    pauseButton_ = plat::Button::create(options);
    pauseButton_->setPosition(920, 40);
    group_->insert(pauseButton_);
    // With layers given, the pop-ups and the button go to another layer than the bar, which is why
    // removeAll takes each of them off separately.
    if (layers_) {
        layers_->setObj(group_, "ui_top");
        layers_->setObj(popups_, "ui_bottom");
        layers_->setObj(pauseButton_, "ui_bottom");
    }
    group_->setVisible(false);
}

// Each handle is kept so that removeAll can cancel tweens still running.
void topui::tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params) {
    tweens_.push_back(app_.tweens().to(scope_, target, std::move(params)));
}

// Starts 320 to the left of the resting place and slides to x 0 within the given time.
void topui::show(double time) {
    group_->setVisible(true);
    group_->setX(-320);
    plat::TweenParams slide;
    slide.values[plat::TweenProperty::X] = 0;
    slide.time = time;
    tween(group_, slide);
}

// Removing a listener takes both the event name and the id, so they are stored as a pair for stop
// and removeAll.
void topui::listen(const char* event, std::function<void(const plat::Json&)> fn) {
    auto id = pc_->display_obj().addEventListener(event, [fn = std::move(fn)](const plat::Json& e) {
        fn(e);
        return false;
    });
    listeners_.emplace_back(event, id);
}

// The maxima are read first because setHp and setMp use them for both the text and the gauge. They
// are not read again on later events. Each call adds five more listeners, so call it once per
// initialize.
void topui::run() {
    maxHp_ = pc_->getMaxHp();
    maxMp_ = pc_->getMaxMp();
    level_.setText(std::to_string(pc_->getLevel()));
    setHp(maxHp_);
    setMp(maxMp_);
    auto amount = [](const plat::Json& e) { return plat::numberOr(e.value("amount", plat::Json()), 0); };
    listen("hp", [this, amount](const plat::Json& e) { setHp(amount(e)); });
    listen("mp", [this, amount](const plat::Json& e) { setMp(amount(e)); });
    listen("gold", [this, amount](const plat::Json& e) { setGold(amount(e)); });
    listen("exp", [this, amount](const plat::Json& e) { addExp(amount(e)); });
    // Only a JSON true switches a buff on; a missing flag or a number such as 1 counts as off.
    listen("buff", [this](const plat::Json& e) {
        const plat::Json* flag = plat::field(e, "flag");
        buff(plat::toText(e.value("buffType", plat::Json())), flag && flag->is_boolean() && flag->get<bool>());
    });
}

// Without a data layer, or without a gold entry in its items, the amount shown stays as it was.
void topui::refreshData() {
    if (!vosteldb_) return;
    const plat::Json items = vosteldb_->items();
    if (const plat::Json* amount = plat::field(items, "gold")) setGold(plat::numberOr(*amount, 0));
}

// Turns a value into a scale: 50 of 100 HP gives 94 * 50 / 100 = 47, and anything above the
// maximum stops at 94. Zero and below become 0.0001, so the scale stays above zero. A maximum of
// zero or less shows a full gauge and avoids the division. Any kind other than "hp" is taken as
// MP.
void topui::updateGuage(const std::string& kind, double value) {
    const bool isHp = kind == "hp";
    const double full = isHp ? kHpWidth : kMpWidth;  // the MP gauge is built 89 wide
    const double maximum = isHp ? maxHp_ : maxMp_;
    if (value <= 0) value = 0.0001;
    const double scale = maximum > 0 ? std::min(full, full * value / maximum) : full;
    (isHp ? hpGuage_ : mpGuage_)->setXScale(scale);
}

void topui::setHp(double value) {
    hp_.setText(plat::numberToText(value) + "/" + plat::numberToText(maxHp_));
    updateGuage("hp", value);
}

void topui::setMp(double value) {
    mp_.setText(plat::numberToText(value) + "/" + plat::numberToText(maxMp_));
    updateGuage("mp", value);
}

void topui::setGold(double amount) {
    gold_.setText(comma_value(amount));
    gold_.node->setX(kGoldX);
}

// The pointer leads into buffRows_ and is null for an unknown name; with duplicate names the first
// row wins.
const plat::Json* topui::buffRow(const std::string& name) const {
    for (const auto& row : buffRows_) {
        if (row.value("name", plat::Json()) == name) return &row;
    }
    return nullptr;
}

// A buff is listed once however often it is switched on, and switching off one that is not listed
// changes nothing in the list. The message is shown on every call all the same, if the row has
// one. push_back may invalidate listed, but the second test checks flag first and so never uses it
// after that.
void topui::buff(const std::string& name, bool flag) {
    const plat::Json* row = buffRow(name);
    auto listed = std::find(buffTable_.begin(), buffTable_.end(), name);
    if (flag && listed == buffTable_.end()) buffTable_.push_back(name);
    if (!flag && listed != buffTable_.end()) buffTable_.erase(listed);
    refreshBuff();
    if (!row) return;
    const std::string message = plat::toText(row->value(flag ? "onMessage" : "offMessage", plat::Json("")));
    if (!message.empty()) state_.showSystemMessage(message);
}

// Rebuilds the whole strip from buffTable_: every icon is hidden, then those listed are placed in
// the order they came, at x 54, 77, 100 and so on. When one ends, the later ones close up.
void topui::refreshBuff() {
    for (auto& icon : buffIcons_) icon->setVisible(false);
    int slot = 0;
    for (const auto& name : buffTable_) {
        for (std::size_t i = 0; i < buffRows_.size() && i < buffIcons_.size(); ++i) {
            if (buffRows_[i].value("name", plat::Json()) != name) continue;
            buffIcons_[i]->setPosition(kIconX + kIconStep * slot, kIconY);
            buffIcons_[i]->setVisible(true);
        }
        ++slot;
    }
    if (buffTable_.empty()) {
        buffBgGroup_->setVisible(false);
        return;
    }
    buffBgGroup_->setVisible(true);
    const double count = static_cast<double>(buffTable_.size());
    // One buff gives a scale of 1, three give (2 + 46) / 2 = 24. The scale must be set before the
    // next line reads it back to find where the right end belongs.
    buffBg_[1]->setXScale((2 + kIconStep * (count - 1)) / 2);
    const double middleWidth = sheet_->frame(sheet_->frameIndex("bg_buff_2")).width * buffBg_[1]->xScale();
    buffBg_[2]->setX(76 + middleWidth + 13);
}

// Takes the first idle pop-up; while all five are busy, a further gain is not shown.
void topui::addExp(double amount) {
    auto free = std::find_if(expTexts_.begin(), expTexts_.end(), [](const ExpText& t) { return !t.inUse; });
    if (free == expTexts_.end()) return;
    ExpText& pop = *free;
    pop.inUse = true;
    pop.number.setText("+" + plat::numberToText(amount));
    pop.group->setX(kSlideIn);
    pop.group->setAlpha(0);
    plat::TweenParams in;
    in.values[plat::TweenProperty::X] = 0;
    in.values[plat::TweenProperty::Alpha] = 1;
    in.time = kPopupMs;
    in.easing = plat::Easing::InExpo;
    tween(pop.group, in);
    plat::TweenParams out;
    out.values[plat::TweenProperty::X] = kSlideOut;
    out.values[plat::TweenProperty::Alpha] = 0;
    out.time = kPopupMs;
    // Both tweens start now on the same group, so the second waits out the first and the hold: in
    // from 0 to 200 ms, still until 700, gone at 900.
    out.delay = kPopupMs + kPopupHoldMs;
    out.easing = plat::Easing::OutExpo;
    // Only the end of the way out frees the pop-up. The reference stays valid because expTexts_ is
    // a fixed array in this object.
    out.onComplete = [&pop] { pop.inUse = false; };
    tween(pop.group, out);
}

// Ends the HP and MP updates only; gold, exp and buff events are followed until removeAll. erase
// returns the next element, so the loop steps on only when nothing was erased.
void topui::stop() {
    if (!pc_) return;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (it->first == "hp" || it->first == "mp") {
            pc_->display_obj().removeEventListener(it->first, it->second);
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
}

// Listeners go first, so no event reaches a bar half taken down, and tweens are cancelled before
// their groups are let go. The null tests and resets let it run before initialize or twice in a
// row.
void topui::removeAll() {
    if (pc_) {
        for (const auto& [name, id] : listeners_) pc_->display_obj().removeEventListener(name, id);
    }
    listeners_.clear();
    for (auto& t : tweens_) app_.tweens().cancel(t);
    tweens_.clear();
    if (popups_) popups_->removeSelf();
    if (pauseButton_) pauseButton_->removeSelf();
    if (group_) group_->removeSelf();
    popups_.reset();
    pauseButton_.reset();
    group_.reset();
}

}  // namespace ov
