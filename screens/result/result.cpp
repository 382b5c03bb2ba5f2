/*
 * Shows the outcome of a finished stage and leads on to the next scene. run takes the backend's
 * reply, keeps the stage id and the merged items, and then draws every part from these and the
 * loaded tables. Timers, tweens and backend replies finish the drawing later, so their callbacks
 * test a watch on alive_ before they touch a widget. initialize has to come before run, because it
 * builds the widgets and pop-ups that run fills. Stage starts go through the entry chain, other
 * exits straight to enter_, and the session's consecutive-battle count decides whether the stage
 * replays by itself.
 */
#include "screens/result/result.h"

#include <cmath>

#include "core/functions.h"
#include "core/globals.h"
#include "growth/skills/skill.h"
#include "online/gateway/module_network.h"
#include "platform/app/app.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "screens/result/resultsheet.h"
#include "story/diary/diaryopenpopup.h"

namespace ov {

using plat::Json;

namespace {

constexpr double kSlotX = 480, kSlotY = 372, kSlotStep = 100;
constexpr double kGaugeX = 740, kAzitY = 150, kCharY = 200, kGoldY = 250;
constexpr double kBonusX = 700, kBonusStep = 80, kBonusY = 262, kBonusTextDy = 36;
constexpr double kButtonY = 590;

// An absent key reads as 0, so a reply without a field shows an empty count instead of failing.
double numberAt(const Json& record, const char* key) {
    const Json* value = plat::field(record, key);
    return value ? plat::numberOr(*value, 0) : 0;
}

// A stage id as the stage table keys it: a number whenever it reads as one.
Json stageKey(const Json& id) {
    // Rows are compared strictly by type, so the text "12" has to become the number 12 to find its
    // row. Text that is no number, or a fraction such as 12.5, comes back unchanged.
    const auto number = plat::readNumber(id);
    if (!number || *number != std::floor(*number)) return id;
    return Json(static_cast<std::int64_t>(*number));
}

}  // namespace

// Joins equal drops into one entry with a count. The list is walked from its end, so the last drop
// comes first: drops A, B, A give A with count 2, then B with count 1. Anything but an array gives
// an empty list, and elements that are not objects are skipped.
std::vector<Json> mergeGotItems(const Json& gotItems) {
    std::vector<Json> merged;
    if (!gotItems.is_array()) return merged;
    for (auto record = gotItems.rbegin(); record != gotItems.rend(); ++record) {
        if (!record->is_object()) continue;
        const Json* grade = plat::field(*record, "grade");
        const Json itemNo = record->value("itemNo", Json());
        Json* joined = nullptr;
        for (Json& entry : merged) {
            if (!plat::strictEquals(entry.value("itemNo", Json()), itemNo)) continue;
            // A record with a grade joins only an entry of the same item, grade and quality; a
            // record without one joins on the item number alone.
            if (grade && !(plat::strictEquals(entry.value("grade", Json()), *grade) &&
                           plat::strictEquals(entry.value("quality", Json()), record->value("quality", Json()))))
                continue;
            joined = &entry;
            break;
        }
        // One entry takes the record, the first that matches.
        if (joined) {
            (*joined)["count"] = (*joined)["count"].get<int>() + 1;
            continue;
        }
        Json entry = *record;
        // The count starts at 1 whatever the record itself carried, so it counts records and not a
        // quantity inside them.
        entry["count"] = 1;
        merged.push_back(std::move(entry));
    }
    return merged;
}

// A hero outside the four listed gives an empty name, which a caller has to test before using it
// as a frame.
std::string portraitFrame(int hero) {
    switch (hero) {
        case 20001: return "bg_rejet";
        case 20002: return "bg_archer";
        case 20003: return "bg_berserker";
        case 20004: return "bg_coil";
        default: return "";
    }
}

std::string rankStampFrame(int grade) {
    static const char* const kFrames[] = {"icon_d_grade_result",   "icon_c_grade_result",  "icon_b_grade_result",
                                          "icon_a_grade_result",   "icon_s_grade_result",  "icon_ss_grade_result",
                                          "icon_sss_grade_result", "icon_orv_grade_result"};
    // Grades run from 1 to 8 and index the table from 0: 1 gives the D stamp, 8 the ORV stamp. The
    // check must stay ahead of the lookup, and its empty name is what makes showStamp hide the
    // stamp.
    if (grade < 1 || grade > 8) return "";
    return kFrames[grade - 1];
}

// The current character and its level table are read once, here, so the hero gauge stays with that
// character for the life of this object. Without a reload function, the player is fetched through
// the cloud's getUser.
Result::Result(GameContext& context, ModuleNetwork& network, SceneEntry enter, std::shared_ptr<ResultBanner> banner,
               PlayerReload reload)
    : UIBase(context, resultSheet()),
      network_(network),
      enter_(std::move(enter)),
      reload_(
          reload
              ? std::move(reload)
              : [this, &network](
                    std::function<void()> done) { network.cloud().getUser(alive_, [done](const Json&) { done(); }); }),
      chain_(context, network,
             [this](const std::string& name, const Json& params) {
                 // A stage is starting: nothing hidden stays, and this screen goes dark first.
                 if (name == kLoadingScene) {
                     runtime().scenes().removeHidden();
                     off();
                 }
                 enter_(name, params);
             }),
      lock_(network, context.runtime().app().tweens()),
      hero_(network.getCurrentCharacter()),
      stageRows_(network.tableRows("json_stageinfo")),
      charLevelRows_(network.tableRows("json_charlevelinfo_" + std::to_string(network.getCurrentCharacter()))),
      azitLevelRows_(network.tableRows("json_azitlevelinfo")),
      banner_(std::move(banner)) {
    // The chain waits for this call: next runs when the reply arrives, whatever the reply says.
    chain_.refreshFirst({[this, &network](const Json&, std::function<void()> next) {
                             network.cloud().checkResetStages(alive_, [next](const Json&) { next(); });
                         },
                         /*waits=*/true});
}

Result::~Result() = default;

// Keeps only the pointer. onSkill hands it to the skill panel at its first opening, so the bar
// must still exist then.
void Result::initialize(CurrencyBar* assetInfo) {
    assetInfo_ = assetInfo;
    initialize();
}

void Result::initialize() {
    // A second call does nothing; without this the widgets and pop-ups would be built and inserted
    // twice.
    if (uiinitialized()) return;
    UIBase::initialize();
    english_ = network_.getLanguage() == kLanguageEnglish;
    widgets_.build(*this, runtime(), network_, alive_, hero_);

    if (banner_) {
        banner_->initialize();
        display_obj()->insert(banner_->group());
        // The banner lays itself out for the battle's screen; this moves it under the buttons.
        banner_->group()->setPosition(-240, 40);
    }
    // Only the object is made here. Its view is built and inserted at the first onSkill.
    skill_ =
        std::make_shared<SkillPanel>(context(), network_, [this](const std::string& key) { lock_.setIfBeen(key); });
    lvUpPopup_ = std::make_shared<LvUpPopup>(context(), runtime().app(), network_);
    lvUpPopup_->initialize();
    display_obj()->insert(lvUpPopup_->display_obj());
    diaryOpenPopup_ = std::make_shared<DiaryOpenPopup>(context(), runtime().app(), network_, runtime().scenes());
    diaryOpenPopup_->initialize();
    display_obj()->insert(diaryOpenPopup_->display_obj());

    // Torn down last first: the pop-ups before the sparkles, the slots and the gauges.
    if (banner_) removes.push_back(banner_);
    removes.push_back(widgets_.azitGaugePart());
    removes.push_back(widgets_.charGaugePart());
    for (const auto& slot : widgets_.slots()) removes.push_back(slot);
    removes.push_back(skill_);
    removes.push_back(widgets_.particlePart());
    removes.push_back(lvUpPopup_);
    removes.push_back(diaryOpenPopup_);
}

// Only the id passed in is turned into a number, not the one in the row. The result points into
// stageRows_ and is null for an unknown stage.
const Json* Result::stageRow(const Json& stageId) const {
    for (const Json& row : stageRows_)
        if (row.is_object() && plat::strictEquals(row.value("stageID", Json()), stageKey(stageId))) return &row;
    return nullptr;
}

std::optional<Json> Result::nextStageId() const {
    const Json* row = stageRow(stageID_);
    if (!row) return std::nullopt;
    // A row without a next stage column is treated like one marked "-": there is no next stage.
    const Json next = row->value("nextStageID", Json("-"));
    if (next.is_string() && next.get<std::string>() == "-") return std::nullopt;
    // A next stage the table does not know has no button.
    if (!plat::readNumber(next) || !stageRow(next)) return std::nullopt;
    return stageKey(next);
}

// The stage id and merged items are set first because showStage's row lookup, fillSlots and the
// next stage button read them. The call can be repeated for a new reply: timers are replaced by
// name and each part is set anew.
void Result::run(const Json& reply) {
    stageID_ = stageKey(reply.value("stageId", Json()));
    merged_ = mergeGotItems(reply.value("gotItems", Json::array()));
    runtime().recorder().record("result", "run stage " + plat::toText(stageID_) + " earnedGold " +
                                              plat::numberToText(numberAt(reply, "earnedGold")) + " earnedExp " +
                                              plat::numberToText(numberAt(reply, "earnedExp")) + " charExp " +
                                              plat::numberToText(numberAt(reply, "charExp")) + " items " +
                                              std::to_string(merged_.size()));
    // The order item, grade, hand is the index order of the bonus widgets. The hand bonus needs a
    // JSON true; a 1 or the text "true" counts as none.
    const std::array<double, 3> bonuses{numberAt(reply, "itemExpBonus"), numberAt(reply, "gradeBonus"),
                                        reply.value("handBonus", Json(false)) == Json(true) ? kHandBonus : 0};
    // A stage missing from the table still shows, with its name and fate cost blank.
    const Json* row = stageRow(stageID_);
    showStage(row ? *row : Json::object());
    showStamp(static_cast<int>(numberAt(reply, "grade")));
    fillGauges(reply);
    showBonuses(bonuses);
    countGold(numberAt(reply, "earnedGold"));
    fillSlots();
    checkButtons();
    runPopupChain(reply);
    reloadPlayer();
    refreshBanner();
    armReplay();
    refreshNextStageButton();
}

void Result::showStage(const Json& row) {
    widgets_.stageName()->setText(plat::toText(row.value(english_ ? "stageName_eng" : "stageName", Json(""))));
    widgets_.fateCost()->setText(plat::toText(row.value("useFate", Json(""))));
}

void Result::showStamp(int grade) {
    const std::string frame = rankStampFrame(grade);
    widgets_.rankStamp()->setVisible(!frame.empty());
    if (frame.empty()) return;
    setImage(*widgets_.rankStamp(), frame);
    // The tween starts from the values given below and ends at the sprite's present ones, so full
    // opacity and normal scale must be set first.
    widgets_.rankStamp()->setAlpha(1);
    widgets_.rankStamp()->setScale(1, 1);
    plat::TweenParams params;
    params.values = {{plat::TweenProperty::Alpha, 0},
                     {plat::TweenProperty::XScale, kStampScale},
                     {plat::TweenProperty::YScale, kStampScale}};
    params.time = kStampMs;
    params.easing = plat::Easing::InOutElastic;
    transitions["stamp"] = runtime().app().tweens().from(alive_, widgets_.rankStamp(), params);
}

void Result::fillGauges(const Json& reply) {
    // The reply names the two counts alike: "char" or "azit" before Lv, Exp and their Before forms.
    auto count = [&reply](const std::string& who, const char* earned, const Json& table, const char* key,
                          double maxLevel) {
        // The prefix builds the keys: "char" reads charExpBefore, charLvBefore, charExp and
        // charLv. The earned amount is passed separately because its two keys do not follow that
        // pattern.
        GaugeRecord r;
        r.beforeExp = numberAt(reply, (who + "ExpBefore").c_str());
        r.beforeLv = numberAt(reply, (who + "LvBefore").c_str());
        r.earnedExp = numberAt(reply, earned);
        r.afterExp = numberAt(reply, (who + "Exp").c_str());
        r.afterLv = numberAt(reply, (who + "Lv").c_str());
        r.maxExpInfoTable = table;
        r.maxExpInfoKey = key;
        r.maxLevel = maxLevel;
        return r;
    };
    GaugeRecord hero = count("char", "earnedExp", charLevelRows_, "needExp", network_.progress().getMaxCharLevel());
    // The hero's name from the locale table goes in front of the level; a hero without a name
    // gives an empty front.
    hero.lvTextFront = plat::toText(network_.locale().getNameT().value(std::to_string(hero_), Json("")));
    hero.updateLvText.plain = widgets_.charLevelText();
    widgets_.charGauge().refresh(std::move(hero));
    GaugeRecord azit = count("azit", "earnedAzitExp", azitLevelRows_, "maxExp", network_.progress().getMaxAzitLevel());
    azit.updateLvText.bitmap = widgets_.azitLevelText();
    widgets_.azitGauge().refresh(std::move(azit));
}

void Result::showBonuses(const std::array<double, 3>& values) {
    for (std::size_t i = 0; i < 3; ++i) {
        // A bonus of 0 or less hides its icon and text. A shown one, such as 0.05 written as 5%,
        // stays transparent until the timer below pops it in.
        const bool shown = values[i] > 0;
        widgets_.bonusIcon(static_cast<int>(i))->setVisible(shown);
        widgets_.bonusText(static_cast<int>(i))->setVisible(shown);
        if (!shown) continue;
        widgets_.bonusText(static_cast<int>(i))->setText(plat::numberToText(values[i] * 100) + "%");
        widgets_.bonusIcon(static_cast<int>(i))->setAlpha(0);
        widgets_.bonusText(static_cast<int>(i))->setAlpha(0);
    }
    auto alive = alive_.watch();
    keepTimer("bonus",
              runtime().app().performWithDelay(alive_, kBonusDelayMs, [this, alive, values](const plat::TimerEvent&) {
                  if (!alive) return;
                  for (std::size_t i = 0; i < 3; ++i) {
                      if (!(values[i] > 0)) continue;
                      const std::array<std::shared_ptr<plat::DisplayObject>, 2> parts{
                          widgets_.bonusIcon(static_cast<int>(i)), widgets_.bonusText(static_cast<int>(i))};
                      for (std::size_t p = 0; p < parts.size(); ++p) {
                          // Must come before the tween, which ends at the present opacity; left at
                          // 0, the part would never appear.
                          parts[p]->setAlpha(1);
                          plat::TweenParams pop;
                          pop.values = {{plat::TweenProperty::Alpha, 0},
                                        {plat::TweenProperty::XScale, kBonusPopScale},
                                        {plat::TweenProperty::YScale, kBonusPopScale}};
                          // Each icon and text needs a key of its own: the grade bonus (i = 1)
                          // uses bonus2 and bonus3.
                          transitions["bonus" + std::to_string(i * 2 + p)] =
                              runtime().app().tweens().from(alive_, parts[p], pop);
                      }
                  }
              }));
}

void Result::countGold(double earned) {
    widgets_.goldText()->setText("0");
    // Shared, so that the running sum lasts from one timer step to the next.
    auto total = std::make_shared<double>(0);
    auto alive = alive_.watch();
    keepTimer("gold", runtime().app().performWithDelay(
                          alive_, kGoldStepMs,
                          [this, alive, total, earned](const plat::TimerEvent& event) {
                              if (!alive) return;
                              *total += earned / kGoldSteps;
                              // The sum keeps its fraction and only the shown number is rounded.
                              // With 10 gold in 4 steps it would read 3, 5, 8, 10. The last step
                              // writes the earned amount itself, so rounding errors in the sum
                              // cannot show.
                              widgets_.goldText()->setText(
                                  comma_value(event.count == kGoldSteps ? earned : std::round(*total)));
                          },
                          kGoldSteps));
}

void Result::fillSlots() {
    // Ten slots: with more merged entries, the first ten show.
    const auto& slots = widgets_.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Slots past the end of the list are hidden, so a showing with fewer items keeps none from
        // the one before.
        const bool filled = i < merged_.size();
        slots[i]->display_obj()->setVisible(filled);
        if (filled) slots[i]->setItemView(merged_[i]);
        else slots[i]->elementIcon()->setVisible(false);
    }
}

void Result::checkButtons() {
    lock_.checkButton(widgets_.inventoryButton(), "equip");
    lock_.checkButton(widgets_.skillButton(), "skill");
}

// Built from the last link back, since each link holds the one after it: hideout level, then
// released hero, then diaries. Going from level 3 to 4 opens the hideout face first; from 4 to 4
// the chain starts at the hero. The links copy what they need from the reply, as they may run long
// after this call has returned.
void Result::runPopupChain(const Json& reply) {
    auto alive = alive_.watch();
    const Json diaries = reply.value("openDiaryIds", Json::array());
    auto diaryLink = [this, alive, diaries] {
        if (!alive || !diaries.is_array() || diaries.empty()) return;
        diaryOpenPopup_->display_obj()->toFront();
        diaryOpenPopup_->run(diaries);
        cancelCBattle();
    };
    const Json* opened = plat::field(reply, "openCharacter");
    // A missing openCharacter and a null one both end up null here and pass straight to the
    // diaries.
    const Json hero = opened ? *opened : Json();
    auto characterLink = [this, alive, hero, diaryLink] {
        if (!alive) return;
        if (hero.is_null()) return diaryLink();
        lvUpPopup_->showCharOpen(hero, diaryLink);
    };
    const double before = numberAt(reply, "azitLvBefore"), after = numberAt(reply, "azitLv");
    if (before < after) {
        lvUpPopup_->show({before, after}, characterLink);
        cancelCBattle();
        return;
    }
    characterLink();
}

void Result::reloadPlayer() {
    auto alive = alive_.watch();
    reload_([this, alive] {
        if (!alive) return;
        runtime().recorder().record("result", "reloaded gold " + plat::numberToText(network_.getGold().value_or(0)) +
                                                  " exp " + plat::toText(network_.getChar().value("exp", Json())));
        // run checked the buttons before the player was reloaded, so they are checked again
        // against the new data.
        checkButtons();
        network_.refreshAssetInfo();
    });
}

void Result::refreshBanner() {
    if (banner_) banner_->refresh();
}

void Result::armReplay() {
    auto alive = alive_.watch();
    keepTimer("replay", runtime().app().performWithDelay(alive_, kReplayMs, [this, alive](const plat::TimerEvent&) {
        // The count is tested when the timer fires, not when it is armed, so a cancel during the
        // wait still holds.
        if (!alive || network_.session().getConsecutiveBattleCount() <= 0) return;
        // Uses onPlayAgain rather than the button's handler, which would cancel the series this
        // replay belongs to.
        onPlayAgain();
        network_.session().decreaseConsecutiveBattle();
    }));
}

void Result::keepTimer(const std::string& name, plat::TimerHandle handle) {
    // Without the cancel, a second run during a count would leave two timers writing to the same
    // text.
    if (auto it = timers.find(name); it != timers.end()) it->second.cancel();
    timers[name] = handle;
}

// Tells only that the timer is still waiting. run arms it at every showing, so this can be true
// with no consecutive battles left.
bool Result::replayPending() const {
    auto it = timers.find("replay");
    return it != timers.end() && it->second.isActive();
}

void Result::refreshNextStageButton() { widgets_.nextStageButton()->setVisible(nextStageId().has_value()); }

void Result::cancelCBattle() {
    network_.session().cancelConsecutiveBattle();
    refreshBanner();
}

void Result::runParticle() { widgets_.particle().run(); }

void Result::stop() {
    // Before initialize there are no widgets to stop.
    if (!uiinitialized()) return;
    widgets_.particle().stop();
    // Leaving the screen ends its counts and its replay, so nothing starts from another scene.
    widgets_.azitGauge().stop();
    widgets_.charGauge().stop();
    UIBase::stop();
}

// The slots are dropped last, after the base class has worked through the removal list that also
// holds them.
void Result::removeAll() {
    stop();
    UIBase::removeAll();
    widgets_.dropSlots();
}

// All three hooks do the same: redraw the banner, unless this screen is gone by then.
EntryHooks Result::hooks() {
    auto alive = alive_.watch();
    auto refresh = [this, alive] {
        if (alive) refreshBanner();
    };
    return {refresh, refresh, refresh};
}

void Result::startStage(const Json& stageId, bool consecutive) {
    // One stage start a showing: a start by hand drops the pending replay.
    if (auto it = timers.find("replay"); it != timers.end()) it->second.cancel();
    if (consecutive) chain_.runConsecutive(stageId, hooks());
    else chain_.run(stageId, hooks());
}

void Result::onPlayAgain() { startStage(stageID_); }

void Result::onPlayAgainButton() {
    cancelCBattle();
    onPlayAgain();
}

// Does nothing when there is no next stage, so it does not rely on the button being hidden.
void Result::onNextStage() {
    if (const auto next = nextStageId()) startStage(*next);
}

void Result::onConsecutive() { startStage(stageID_, true); }

void Result::onMapSelect() {
    cancelCBattle();
    enter_(kMapSelectScene, Json{{"stageID", stageID_}});
}

void Result::onBack() { enter_(kVillageScene, Json::object()); }

void Result::onInventory() {
    cancelCBattle();
    enter_(kEquipScene, Json::object());
}

void Result::onSkill() {
    cancelCBattle();
    // The first tap builds the panel and adds it to this screen; later taps reuse it. The refresh
    // then takes the character current at the tap, not the one kept at construction.
    if (!skill_->uiinitialized()) {
        skill_->initialize(assetInfo_);
        display_obj()->insert(skill_->display_obj());
    }
    skill_->show();
    skill_->refresh(network_.getCurrentCharacter());
    lock_.checkButton(widgets_.skillButton(), "skill");
}

}  // namespace ov
