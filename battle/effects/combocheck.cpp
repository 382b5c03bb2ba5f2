/*
 * Counts consecutive hits, shows the count with a flash and gives the hero conditions at set
 * multiples. addCombo drives it: it raises the count, checks the entries, restarts the recent-hit
 * window and redraws. The number is drawn by two texts in the same place, one per font, whose
 * alphas cross over to make the flash. run adds a repeating check that redraws a recent count not
 * yet shown. Timers are kept by name and cancelled before being set again, and their callbacks
 * test alive_ before touching anything.
 */
#include "battle/effects/combocheck.h"

#include <string>
#include <utility>

#include "platform/storage/regular_file.h"

namespace ov {

namespace {

// Registered once their files are in the packs; a text asking for a font
// that is missing fails where it is made.
void registerComboFonts(const std::string& artDirectory) {
    const std::pair<const char*, const char*> fonts[] = {{comboCheck::kFont, "combofont.fnt"},
                                                         {comboCheck::kFlashFont, "combofont_w.fnt"}};
    for (const auto& [name, file] : fonts) {
        const std::string fnt = artDirectory + "/" + file;
        if (!plat::BitmapFonts::shared().has(name) && plat::isRegularFile(fnt)) {
            plat::BitmapFonts::shared().registerFont(name, fnt);
        }
    }
}

}  // namespace

comboCheck::comboCheck(GameContext& context)
    : playscenebase(context),
      app_(context.app()),
      artDirectory_(context.resourceDirectory()) {}

// Grows evenly from 0.7 at the first hit to 1 at the fiftieth: 25 hits give 0.7 + 24 * 0.3 / 49,
// about 0.85.
double comboCheck::scaleFor(int count) {
    if (count >= 50) return 1;
    return 0.7 + (count - 1) * 0.3 / 49;
}

// Clears the entries, so setComboCheck has to be called after this. A null hero is accepted; the
// count is then shown without giving conditions.
void comboCheck::initialize(ConditionTarget* hero) {
    playscenebase::initialize();
    registerComboFonts(artDirectory_);
    pc_ = hero;
    setTables_.clear();
    main_ = place(std::make_shared<plat::BitmapText>(kFont, ""));
    flash_ = place(std::make_shared<plat::BitmapText>(kFlashFont, ""));
    for (const auto& text : {main_, flash_}) {
        text->setAlpha(0);
        text->setPosition(kLeft, kTop);
    }
    // One flash makes at most four tweens, two for each half.
    tweens_.reserve(4);
}

void comboCheck::addCombo() {
    ++count_;
    // Runs after the increment, so the entries are tested against the count including this hit.
    checkCombo();
    maximum_ = std::max(maximum_, count_);
    timers["recentHit"].cancel();
    recentHit_ = true;
    auto alive = alive_.watch();
    timers["recentHit"] = app_.performWithDelay(alive_, kRecentHitMs, [this, alive](const plat::TimerEvent&) {
        if (alive) recentHit_ = false;
    });
    showCombo();
}

// The count falls to 0 at once, but the old number stays visible for kHideMs; a hit within that
// time cancels the hiding. The maximum is kept.
void comboCheck::resetCombo() {
    count_ = 0;
    timers["hide"].cancel();
    auto alive = alive_.watch();
    timers["hide"] = app_.performWithDelay(alive_, kHideMs, [this, alive](const plat::TimerEvent&) {
        if (!alive || !main_) return;
        main_->setAlpha(0);
        flash_->setAlpha(0);
    });
}

void comboCheck::setComboCheck(const comboCheckEntry& entry) { setTables_.push_back(entry); }

void comboCheck::checkCombo() {
    if (!pc_) return;
    for (const auto& entry : setTables_) {
        // Ruling out multiples of 0 or less also protects the remainder below from a division by
        // zero. With a multiple of 10, the conditions come at 10, 20, 30 and so on.
        if (entry.eventType != "condition" || entry.skillId != 2 || entry.multiple <= 0) continue;
        if (count_ % entry.multiple != 0) continue;
        for (int kind : entry.conditions) {
            conditionRecord record;
            record.skillId = entry.skillId;
            record.condition = {kind, entry.info, entry.duration, true};
            pc_->setCondition(record);
        }
    }
}

void comboCheck::cancelTweens() {
    for (auto& handle : tweens_) app_.tweens().cancel(handle);
    tweens_.clear();
}

void comboCheck::tween(const std::shared_ptr<plat::BitmapText>& text, double alpha, double y, plat::Callback done) {
    plat::TweenParams params;
    params.values = {{plat::TweenProperty::Alpha, alpha}, {plat::TweenProperty::Y, y}};
    params.time = kFlashMs;
    params.onComplete = std::move(done);
    tweens_.push_back(app_.tweens().to(scope(), text, std::move(params)));
}

void comboCheck::showCombo() {
    if (!main_) return;
    // The tweens of the last flash must end before alpha and position are set back, or they would
    // go on pulling the texts away.
    cancelTweens();
    timers["hide"].cancel();
    const double s = scaleFor(count_);
    const std::string shown = std::to_string(count_) + " h";
    for (const auto& text : {main_, flash_}) {
        // The text is set first because the position below is worked out from its width.
        text->setText(shown);
        text->setScale(s, s);
        text->setPosition(kLeft + text->contentWidth() * s / 2, kTop);
    }
    main_->setAlpha(1);
    flash_->setAlpha(0);
    // Tells the refresh timer that this count is already on screen.
    drawnCount_ = count_;
    auto alive = alive_.watch();
    // Out and up, then back and up again: the flash.
    tween(main_, 0, kTop - kRise, [this, alive] {
        if (!alive) return;
        tween(main_, 1, kTop - 2 * kRise, nullptr);
        tween(flash_, 0, kTop - 2 * kRise, nullptr);
    });
    // Fades in while the main text fades out, both rising by kRise. The callback above then swaps
    // them back over a second kRise.
    tween(flash_, 1, kTop - kRise, nullptr);
}

void comboCheck::stop() {
    if (main_) main_->setAlpha(0);
    if (flash_) flash_->setAlpha(0);
    timers["refresh"].cancel();
}

void comboCheck::removeAll() {
    cancelTweens();
    // Callbacks still holding the old watch find it ended and leave the released texts alone.
    alive_.renew();
    playscenebase::removeAll();
    main_.reset();
    flash_.reset();
}

void comboCheck::run() {
    // A second run replaces the repeating timer, so two never tick side by side.
    timers["refresh"].cancel();
    auto alive = alive_.watch();
    timers["refresh"] = app_.performWithDelay(
        alive_, kRefreshMs,
        [this, alive](const plat::TimerEvent&) {
            if (!alive) return;
            if (count_ != 0 && recentHit_ && count_ != drawnCount_) showCombo();
        },
        0);
}

// Unlike resetCombo this queues no hiding, and it ends the refresh until run is called again.
void comboCheck::reset() {
    count_ = 0;
    timers["refresh"].cancel();
}

}  // namespace ov
