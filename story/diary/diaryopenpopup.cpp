/*
 * Builds a popup that announces newly opened chapters and can lead straight to the diary. The
 * constructor copies the chapter table, initialize creates the texts, lights and buttons and
 * leaves them hidden, and run shows them and fills in the message for a given list of ids. Titles
 * come from the copied rows in the language chosen at initialize. While it turns, the light
 * animation restarts itself, and the two buttons either close the popup or close it and change
 * scene.
 */
#include "story/diary/diaryopenpopup.h"

#include "core/functions.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/app/app.h"
#include "platform/scene/scene_manager.h"

namespace ov {

using plat::Json;

namespace {

SheetFields resultSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/resultscene/resultscene.png";
    fields.imageSheetLua = "imageAtlases.resultscene";
    fields.initIcon = false;
    return fields;
}

}  // namespace

// Both sets are built on the first call and live until the program ends, so callers may keep the
// reference. The several text takes the title first and then the count, which is the order run
// passes them in.
const DiaryOpenTexts& diaryOpenTexts(bool english) {
    static const DiaryOpenTexts kKorean{"아지트의 [다이어리]에서 읽을 수 있습니다.", "<%s>\n가 오픈되었습니다!",
                                        "<%s> 외 \n %s장이 오픈되었습니다!", "새 다이어리"};
    static const DiaryOpenTexts kEnglish{"You can read it in [diary] of the Home.", "<%s>\n Unlock!",
                                         "<%s> and \n %s Unlock!", "New diary"};
    return english ? kEnglish : kKorean;
}

// Rows that are not objects are dropped here, so titleOf can look up fields without checking each
// row again.
DiaryOpenPopup::DiaryOpenPopup(GameContext& context, plat::App& app, ModuleNetwork& network, plat::SceneManager& scenes)
    : UIBase(context, resultSheet()),
      app_(app),
      network_(network),
      scenes_(scenes) {
    // Taken once, when the popup is first made.
    for (const Json& row : network_.tableRows("json_diarylist"))
        if (row.is_object()) rows_.push_back(row);
}

void DiaryOpenPopup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    // Read once; titleOf and run use this stored value, so a later language change does not reach
    // a popup that is already built.
    english_ = network_.getLanguage() == kLanguageEnglish;
    const DiaryOpenTexts& t = diaryOpenTexts(english_);
    const std::string font = context().mainFont();
    auto alive = alive_.watch();

    newBlackBg();
    lights_[1] = newImage("img_glitter_2");
    lights_[0] = newImage("img_glitter_1");
    for (const auto& light : lights_) light->setPosition(480, 250);
    newImage("img_diary_opened")->setPosition(480, 250);
    newImage("icon_diary")->setPosition(560, 300);
    TextSpec main;
    main.x = 480;
    main.y = 410;
    main.font = font;
    main.fontSize = 20;
    main.align = plat::TextAlign::Center;
    main.color = std::array<int, 3>{43, 86, 201};
    mainText_ = newText(main);
    newImage("img_line")->setPosition(480, 455);
    // Starts as a copy of the main text's spec, so the hint shares its x, font, size and
    // alignment, and only what differs is set.
    TextSpec hint = main;
    hint.y = 480;
    hint.text = t.hint;
    hint.color = std::array<int, 3>{3, 23, 124};
    hint_ = newText(hint);
    hint_->setAlpha(0.5);
    notReadButton_ = newButton({"btn_notread_out",
                                "btn_notread_press",
                                [this, alive] {
                                    if (alive) off();
                                },
                                {}});
    notReadButton_->setPosition(380, 560);
    readButton_ = newButton({"btn_read_out",
                             "btn_read_press",
                             [this, alive] {
                                 if (alive) gotoDiary();
                             },
                             {}});
    readButton_->setPosition(580, 560);
    // Everything above is built in advance and stays out of sight until run shows it.
    hide();
}

// Both ids are compared as numbers. An unreadable id, an id not in the table, or a matching row
// without a string title in the chosen language all end in the generic title.
std::string DiaryOpenPopup::titleOf(const Json& diaryId) const {
    const std::optional<double> id = plat::readNumber(diaryId);
    for (const Json& row : rows_) {
        const Json* rowId = plat::field(row, "diaryId");
        if (!id || !rowId || plat::readNumber(*rowId) != id) continue;
        const Json* title = plat::field(row, english_ ? "diaryTitle_eng" : "diaryTitle");
        if (title && title->is_string()) return title->get<std::string>();
    }
    return diaryOpenTexts(english_).unknownTitle;
}

void DiaryOpenPopup::run(const Json& openDiaryIds) {
    show();
    rotateLight();
    // Anything but an array counts as no chapters. The popup then still appears, with the generic
    // title in the single-chapter wording.
    const std::size_t n = openDiaryIds.is_array() ? openDiaryIds.size() : 0;
    const std::string title = n > 0 ? titleOf(openDiaryIds[0]) : diaryOpenTexts(english_).unknownTitle;
    const DiaryOpenTexts& t = diaryOpenTexts(english_);
    // The first chapter is named, so only the others are counted: three ids give its title and 2,
    // while one id uses the text without a number.
    mainText_->setText(n <= 1 ? fillText(t.one, {title}) : fillText(t.several, {title, std::to_string(n - 1)}));
}

// Cancels both running turns before starting new ones, so calling it again, from run or from its
// own callback, never leaves two tweens on one light.
void DiaryOpenPopup::rotateLight() {
    for (const char* tag : {"light1", "light2"}) {
        auto it = transitions.find(tag);
        if (it != transitions.end()) app_.tweens().cancel(it->second);
    }
    auto turn = [&](int n, double degrees, std::function<void()> onComplete) {
        const auto& light = lights_[static_cast<std::size_t>(n - 1)];
        // The target is a fixed angle, so each round must begin at 0; otherwise a light already at
        // 360 would have nowhere to turn. A full turn looks the same as none, so the reset does
        // not show.
        light->setRotation(0);
        plat::TweenParams params;
        params.values = {{plat::TweenProperty::Rotation, degrees}};
        params.time = kTurnMs;
        params.onComplete = std::move(onComplete);
        transitions[n == 1 ? "light1" : "light2"] = app_.tweens().to(alive_, light, std::move(params));
    };
    // Only the first light carries the restart. Both turns take the same 4000 ms, in opposite
    // directions, so one callback keeps the pair going, and a second would restart them twice per
    // round.
    turn(1, 360, [this, alive = alive_.watch()] {
        if (alive) rotateLight();
    });
    turn(2, -360, {});
}

// Closes the popup first, then opens the hideout scene with a parameter that names the diary as
// the window to show.
void DiaryOpenPopup::gotoDiary() {
    off();
    scenes_.gotoScene(kHideoutScene, Json{{"show", "diary"}});
}

}  // namespace ov
