/*
 * Draws the panel that describes one stage: texts, rating against the hero, drops, entry limit,
 * cost and reward. build must come first, because it creates the widgets on the given list and
 * stores the list pointer and language that the later calls use. After that, refresh fills the
 * panel from a stage view and clear empties it. Both work by showing and hiding the same widgets,
 * so each refresh starts by hiding what the previous stage may have left visible.
 */
#include "screens/stages/stagedes.h"

#include "core/gateway_view.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"

namespace ov {

using plat::Json;

namespace {

// The placeholders are part of the contract: numberLine takes the act and then the stage number,
// and limit takes the daily count. The three blanks before the slash in limit are where showLimit
// places the remaining count, so a changed text has to keep them.
struct DesTexts {
    const char *numberLine, *loot, *attack, *defence, *difficulty, *limit, *easy, *normal, *hard, *initialName,
        *initialDes;
};

const DesTexts& desTexts(bool english) {
    static const DesTexts kKorean{"%s막 %s장",
                                  "드랍 아이템",
                                  "권장공격력",
                                  "권장방어력",
                                  "난이도",
                                  "오늘 남은 횟수:   /%s",
                                  "쉬움",
                                  "보통",
                                  "어려움",
                                  "모험지역 선택 초기화 문",
                                  "지금 이 화면을 보셨다면 게임을 완전히 종료후, 다시 실행시켜 주세요."};
    static const DesTexts kEnglish{"%sAct %sScene",
                                   "Loot Items",
                                   "Recom. ATK",
                                   "Recom. DEF",
                                   "Difficulty",
                                   "Entry Count:   /%s",
                                   "Easy",
                                   "Normal",
                                   "Hard",
                                   "모험지역 선택 초기화 문",
                                   "지금 이 화면을 보셨다면 게임을 완전히 종료후, 다시 실행시켜 주세요."};
    return english ? kEnglish : kKorean;
}

// Fills the placeholders from left to right, so "%sAct %sScene" with 2 and 3 becomes "2Act
// 3Scene". Values left over are ignored. Each search starts at the front again, so a value must
// not contain a placeholder itself.
std::string fill(std::string text, const std::vector<std::string>& values) {
    for (const std::string& value : values) {
        const std::size_t at = text.find("%s");
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
    }
    return text;
}

std::string numberText(const Json& row, const char* key) {
    const Json* value = plat::field(row, key);
    return value ? plat::toText(*value) : "";
}

void paint(plat::DisplayObject& text, const std::array<int, 3>& rgb) {
    text.setFillColor(plat::Color::rgb255(rgb[0], rgb[1], rgb[2]));
}

// Panel geometry.
constexpr double kLeft = 60, kTop = 372;
constexpr double kDropLeft = 580, kDropTop = 420, kDropStep = 62;
constexpr double kRewardLeft = 90, kRewardY = 596;

}  // namespace

// Returns the item slots for the caller to keep; the panel holds them too, for filling. The list
// is kept as a plain pointer and has to live as long as the panel is used. The language is read
// once here and decides the wording of each later refresh.
std::vector<std::shared_ptr<ItemUi>> StageDes::build(UIBase& list, std::function<void()> onEnter,
                                                     std::function<void()> onConsecutive) {
    list_ = &list;
    english_ = network_.getLanguage() == kLanguageEnglish;
    const DesTexts& t = desTexts(english_);
    const std::string font = network_.locale().getMainFont();
    list.newImage("bg_stage_des")->setPosition(480, 490);
    parts_.number = list.newText(textRequest(kLeft, kTop, font, 22, Rgb{255, 219, 134}));
    parts_.name = list.newText(textRequest(kLeft, kTop + 30, font, 24, std::nullopt, t.initialName));
    parts_.description = list.newText(textRequest(kLeft, kTop + 60, font, 18, std::nullopt, t.initialDes, kWrapWidth));
    for (auto* text : {parts_.number.get(), parts_.name.get(), parts_.description.get()}) text->setAnchor(0, 0);

    // These captions are not kept in parts_, so clear and hideStageParts leave them on screen.
    auto label = [&](double x, double y, const char* text) {
        list.newText(textRequest(x, y, font, 18, std::nullopt, text))->setAnchorX(0);
    };
    label(kDropLeft, kTop, t.loot);
    label(kLeft, 540, t.attack);
    label(kLeft, 570, t.defence);
    label(300, 540, t.difficulty);
    parts_.attack = list.newText(textRequest(220, 540, font, 18));
    parts_.defence = list.newText(textRequest(220, 570, font, 18));
    parts_.verdict = list.newText(textRequest(420, 540, font, 18));
    parts_.picture = list.newImage("img_stage_preview");
    // Below the difficulty verdict (y 540), inside the panel.
    parts_.picture->setPosition(450, 582);
    parts_.picture->setScale(0.5, 0.5);

    std::vector<std::shared_ptr<ItemUi>> owned;
    for (int i = 0; i < kDropSlots; ++i) {
        // Six slots to a row: slot 7, counted from 0, is in column 1 of row 1, at x 662 and y 482.
        const double x = kDropLeft + 20 + (i % 6) * kDropStep, y = kDropTop + (i / 6) * kDropStep;
        list.newImage("bg_drop_slot")->setPosition(x, y);
        auto slot = std::make_shared<ItemUi>(context_, network_, input_);
        slot->initialize();
        slot->setScale(1.1);
        // The slot's own box and grade are hidden because the panel has already drawn its own
        // background at that place.
        slot->bgBox()->setVisible(false);
        slot->grade()->setVisible(false);
        slot->display_obj()->setPosition(x, y);
        list.display_obj()->insert(slot->display_obj());
        parts_.drops.push_back(slot);
        owned.push_back(slot);
    }

    parts_.fateCost = list.newCandyText("num_turn", "0");
    parts_.fateCost->setScale(0.8, 0.8);
    parts_.fateCost->setPosition(745, 585);
    parts_.consecutive = list.newButton({"btn_continuous_out", "btn_continuous_press", std::move(onConsecutive), {}});
    parts_.consecutive->setPosition(640, 590);
    parts_.enter = list.newButton({"btn_start_out", "btn_start_press", std::move(onEnter), {}});
    parts_.enter->setPosition(850, 590);

    parts_.limit = list.newText(textRequest(kDropLeft, 545, font, 18));
    parts_.limit->setAnchorX(0);
    parts_.limitLeft = list.newText(textRequest(kDropLeft, 545, font, 18, Rgb{255, 231, 168}));

    parts_.rewardTag = list.newImage("img_reward_tag");
    parts_.expTag = list.newImage("img_exp_tag");
    parts_.expNumber = list.newCandyText("num_topmain", "0");
    parts_.goldIcon = list.newImage("icon_reward_gold");
    parts_.goldNumber = list.newCandyText("goldFont", "0");
    // Needs the widgets above to exist; it hides them until the first refresh.
    clear();
    return owned;
}

// Covers what a locked stage must not show. The limit line and the reward row are left out on
// purpose of this list's use in refresh, where they stay visible for a locked stage.
void StageDes::hideStageParts() {
    for (plat::DisplayObject* part : std::initializer_list<plat::DisplayObject*>{
             parts_.number.get(), parts_.name.get(), parts_.description.get(), parts_.picture.get(),
             parts_.consecutive.get(), parts_.enter.get(), parts_.attack.get(), parts_.defence.get(),
             parts_.verdict.get(), parts_.fateCost.get()})
        part->setVisible(false);
    for (const auto& drop : parts_.drops) drop->display_obj()->setVisible(false);
}

void StageDes::clear() {
    hideStageParts();
    for (plat::DisplayObject* part : std::initializer_list<plat::DisplayObject*>{
             parts_.limit.get(), parts_.limitLeft.get(), parts_.rewardTag.get(), parts_.expTag.get(),
             parts_.expNumber.get(), parts_.goldIcon.get(), parts_.goldNumber.get()})
        part->setVisible(false);
}

void StageDes::refresh(const StageDesView& view) {
    const Json& stage = view.stage;
    hideStageParts();
    parts_.limit->setVisible(false);
    parts_.limitLeft->setVisible(false);

    const DesTexts& t = desTexts(english_);
    // Without a numeric act the number line stays hidden, as hideStageParts left it.
    if (view.currentAct.is_number()) {
        parts_.number->setText(fill(t.numberLine, {plat::toText(view.currentAct), numberText(stage, "stageNum")}));
        parts_.number->setVisible(true);
    }
    parts_.name->setText(textField(stage, english_ ? "stageName_eng" : "stageName"));
    parts_.description->setText(textField(stage, english_ ? "stageDes_eng" : "stageDes"));
    parts_.name->setVisible(true);
    parts_.description->setVisible(true);
    showRating(stage);
    const std::string preview = textField(stage, "previewFrame");
    // Index 0 is taken as no such frame; the picture then stays hidden instead of showing the
    // previous stage's preview.
    if (list_->sheet()->frameIndex(preview) != 0) {
        list_->setImage(*parts_.picture, preview);
        parts_.picture->setVisible(true);
    }
    showDrops(stage);
    parts_.fateCost->setText(numberText(stage, "useFate"));
    parts_.fateCost->setVisible(true);
    parts_.enter->setVisible(true);
    parts_.consecutive->setVisible(true);
    showLimit(stage, view.runCount);

    const Json* locked = plat::field(stage, "locked");
    const Json* unlock = plat::field(stage, "unlockStageID");
    // A locked stage loses its details and start buttons again after they were filled in, keeping
    // only the limit and the reward. An unlockStageID of -1 is the exception: such a stage stays
    // fully described even while locked.
    if (locked && *locked == true && !(unlock && plat::readNumber(*unlock) == -1.0)) hideStageParts();
    showReward(stage);
}

void StageDes::showRating(const Json& stage) {
    const StageRating rating = rateStage(stage, network_.pcdata().getFinalData());
    const DesTexts& t = desTexts(english_);
    parts_.attack->setText(rating.attack.text);
    parts_.defence->setText(rating.defence.text);
    paint(*parts_.attack, rating.attack.color);
    paint(*parts_.defence, rating.defence.color);
    // Each case sets the colour as well as the word, because the text object is reused: without
    // it, Normal after Hard would stay red.
    switch (rating.verdict) {
        case Verdict::Easy:
            parts_.verdict->setText(t.easy);
            paint(*parts_.verdict, {0, 251, 169});
            break;
        case Verdict::Normal:
            parts_.verdict->setText(t.normal);
            paint(*parts_.verdict, {255, 255, 255});
            break;
        case Verdict::Hard:
            parts_.verdict->setText(t.hard);
            paint(*parts_.verdict, {255, 0, 0});
            break;
        case Verdict::Unknown:
            parts_.verdict->setText("???");
            paint(*parts_.verdict, {255, 255, 255});
            break;
    }
    for (auto* part : {parts_.attack.get(), parts_.defence.get(), parts_.verdict.get()}) part->setVisible(true);
}

void StageDes::showDrops(const Json& stage) {
    const std::vector<long long> numbers = dropItemNumbers(stage);
    // Stops at the shorter of the two lists: drops beyond the last slot are not shown, and slots
    // without a drop stay hidden.
    for (std::size_t i = 0; i < numbers.size() && i < parts_.drops.size(); ++i) {
        ItemUi& slot = *parts_.drops[i];
        slot.display_obj()->setVisible(true);
        slot.setNewItemByID(Json(numbers[i]));
        slot.grade()->setVisible(false);
    }
}

void StageDes::showLimit(const Json& stage, std::optional<double> runCount) {
    const double limit = numberField(stage, "canPlayCount", 0);
    // A missing or zero count means there is no limit to show, and refresh has already hidden both
    // texts.
    if (limit <= 0) return;
    parts_.limit->setText(fill(desTexts(english_).limit, {plat::numberToText(limit)}));
    parts_.limitLeft->setText(plat::numberToText(entriesLeft(limit, runCount)));
    // The count sits in the blank gap before the slash.
    const std::string& text = parts_.limit->text();
    // The average width per byte, as size counts bytes; the gap found below is a byte offset too,
    // so the two fit together. The result is an estimate of the place, not a measured one. An
    // empty text gives 0 instead of a division by zero.
    const double perChar = text.empty() ? 0 : parts_.limit->contentWidth() / static_cast<double>(text.size());
    const std::size_t gap = text.find("   /");
    // The extra 1.5 aims at the middle of the three blanks. In "Entry Count:   /3" the gap starts
    // at 12 of 17 characters, so a width of 170 puts the count 135 to the right of the line's left
    // edge.
    parts_.limitLeft->setX(parts_.limit->x() + perChar * (static_cast<double>(gap) + 1.5));
    parts_.limit->setVisible(true);
    parts_.limitLeft->setVisible(true);
}

// Both numbers are set before the layout, because the places depend on the width of each text.
void StageDes::showReward(const Json& stage) {
    parts_.expNumber->setText(numberText(stage, "characterExp"));
    parts_.goldNumber->setText(numberText(stage, "gold"));
    plat::DisplayObject* previous = nullptr;
    for (plat::DisplayObject* piece : std::initializer_list<plat::DisplayObject*>{
             parts_.rewardTag.get(), parts_.expTag.get(), parts_.expNumber.get(), parts_.goldIcon.get(),
             parts_.goldNumber.get()}) {
        piece->setAnchorX(0.5);
        // Pieces are anchored at their centres, so the step is half of each width plus the gap:
        // after a piece 60 wide at x 90, one 40 wide goes to 140 plus kGap. A longer number thus
        // pushes the rest of the row to the right.
        const double x =
            previous ? previous->x() + previous->contentWidth() / 2 + piece->contentWidth() / 2 + kGap : kRewardLeft;
        piece->setPosition(x, kRewardY);
        piece->setVisible(true);
        previous = piece;
    }
}

}  // namespace ov
