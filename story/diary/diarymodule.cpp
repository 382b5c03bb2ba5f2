/*
 * Lays out a whole chapter as hidden text and pictures, then reveals it as the tap count rises.
 * show builds the page groups, spreads and pictures and resets the counters; from then on each tap
 * on the book calls advance, which shows runs, may turn the page, and passes the same count to the
 * illustration and sound cues. A picture can suspend the taps while it fades in. Closing stops the
 * fades, the music and the tap listener, while repeating effects live until the reader is emptied
 * or destroyed.
 */
#include "story/diary/diarymodule.h"

#include <algorithm>

#include "core/console.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "platform/app/app.h"
#include "platform/display/image.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/file_name.h"
#include "platform/storage/regular_file.h"

namespace ov {

using plat::Json;

namespace {

// An empty or unknown name falls through to Normal.
plat::BlendMode blendMode(const std::string& name) {
    if (name == "add") return plat::BlendMode::Add;
    if (name == "multiply") return plat::BlendMode::Multiply;
    if (name == "screen") return plat::BlendMode::Screen;
    return plat::BlendMode::Normal;
}

// Two runs share a line only if page, column and line number all agree; layout uses this to set
// them side by side.
bool sameLine(const ChapterEntry& a, const ChapterEntry& b) {
    return a.page == b.page && a.position == b.position && a.line == b.line;
}

}  // namespace

SheetFields diarySheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/diary/diary.png";
    fields.imageSheetLua = "imageAtlases.diary";
    fields.initIcon = false;
    return fields;
}

RunStyle runStyle(const ChapterEntry& run, const std::string& mainFont) {
    constexpr std::array<int, 3> kRed{182, 0, 5}, kWhite{154, 154, 154}, kInk{54, 37, 20};
    RunStyle style;
    // The order matters: red with bold must be tested before plain red, or it would never be
    // reached. White comes before bold, so a bold white run keeps the main font.
    if (run.color == "red" && run.bold) style = {kRed, 1, "NanumMyeongjoExtraBold", 26};
    else if (run.color == "red") style = {kRed, 0.8, mainFont, 24};
    else if (run.color == "white") style = {kWhite, 0.8, mainFont, 24};
    else if (run.bold) style = {kInk, 1, "NanumMyeongjoExtraBold", 24};
    else style = {kInk, 0.6, mainFont, 24};
    // The run's own size replaces only the size of the matched row: a bold red run of size 30
    // keeps its font and colour but is drawn at 30, not 26.
    if (run.size) style.size = *run.size;
    return style;
}

DiaryModule::DiaryModule(GameContext& context, plat::App& app, GatewayView& language, PageSets& pageSets,
                         customwrapper::Measure measure)
    : UIBase(context, diarySheet()),
      app_(app),
      language_(language),
      pageSets_(pageSets),
      measure_(std::move(measure)) {}

// Tweens and timers run in the app and the tap listener sits on the book, so they are ended here,
// not left to outlast the reader.
DiaryModule::~DiaryModule() { endAll(); }

// The book is stored before anything else because listen attaches to it; without a book no taps
// are heard. A later call replaces the book but does not build the UI again.
void DiaryModule::initialize(std::shared_ptr<plat::DisplayObject> bg) {
    bg_ = std::move(bg);
    initialize();
}

void DiaryModule::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
}

void DiaryModule::show(const Json& diaryId) {
    // The previous chapter's group takes its page groups and pictures off the display with it, so
    // the lists below can be cleared and refilled.
    if (chapter_) chapter_->removeSelf();
    chapter_ = newGroup();
    pageGroups_.clear();
    spreads_.clear();
    pictures_.clear();
    const plat::Device& device = context().runtime().device();
    settings_ = loadIllustCues(device, diaryId);
    soundSettings_ = loadSoundCues(device, diaryId);

    std::shared_ptr<const PageSet> set = pageSets_.find(device, diaryId, language_.getLanguage());
    // A chapter without a page set still opens, as one blank page; its pictures and sounds go on
    // following the taps.
    layout(set ? *set : PageSet{});

    illustGroup_ = std::make_shared<plat::Group>();
    chapter_->insert(illustGroup_);
    // One entry is pushed per cue, null included, because illustrate looks up the picture by the
    // index of its cue.
    for (const IllustCue& cue : settings_) pictures_.push_back(cue.eventName == "illust" ? newIllust(cue) : nullptr);

    listen();
    // advance raises the count before comparing, so the first tap matches records whose touch is
    // 1.
    touch_ = 0;
    currentPage_ = 1;
    UIBase::show();
}

void DiaryModule::layout(const PageSet& runs) {
    // Starts at 1 so that an empty chapter still has a page. Pages count from 1, and page p is
    // kept at index p - 1 in both pageGroups_ and spreads_.
    lastPage_ = 1;
    for (const ChapterEntry& run : runs) lastPage_ = std::max(lastPage_, run.page);
    for (int p = 1; p <= lastPage_; ++p) {
        auto group = std::make_shared<plat::Group>();
        chapter_->insert(group);
        pageGroups_.push_back(group);
    }
    spreads_.assign(static_cast<std::size_t>(lastPage_), {});

    const std::string mainFont = context().mainFont();
    double prevX = 0, prevY = 0, prevWidth = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ChapterEntry& run = runs[i];
        const RunStyle style = runStyle(run, mainFont);
        // A run with an inline run after it stays on its line.
        const bool continued = i > 0 && i + 1 < runs.size() && sameLine(run, runs[i + 1]);
        customwrapper::Options options{run.text, continued ? kContentWidth : kColumnWidth, style.font, style.size};
        auto text = customwrapper::newText(options, measure_);
        double x = (run.position == "Right" ? kRightX : kLeftX), y = kFirstLineY + kLinePitch * (run.line - 1);
        if (i > 0 && sameLine(runs[i - 1], run)) {
            // An inline run starts where the previous one ended: after a run at x = 72 that is 100
            // wide, it sits at 172. Since prevX then becomes 172, further runs on the line keep
            // chaining. This relies on the runs of a line being adjacent in the set.
            x = prevX + prevWidth;
            y = prevY;
        }
        text->setPosition(x, y);
        text->setAlpha(style.opacity);
        text->setFillColor(style.color[0], style.color[1], style.color[2]);
        text->setVisible(false);
        prevX = x;
        prevY = y;
        prevWidth = text->lineWidth();
        pageGroups_[static_cast<std::size_t>(run.page - 1)]->insert(text);
        // Spreads keep the order of the set, which advance and nextPage depend on: the last entry
        // decides when the page turns, and the first is shown on turning.
        spreads_[static_cast<std::size_t>(run.page - 1)].push_back({text, run.touch, run.page});
    }
}

std::shared_ptr<plat::DisplayObject> DiaryModule::newIllust(const IllustCue& cue) {
    // The name is joined to the illustration folder, so it must not carry a path of its own.
    if (!plat::isBareName(cue.fileName)) {
        consolePrint(std::string("diary: the illustration name is not a bare name: ") + cue.fileName);
        return nullptr;
    }
    const std::string path = context().resourceDirectory() + "/" + kIllustFolder + "/" + cue.fileName;
    std::shared_ptr<plat::Image> picture;
    // A missing file and one that fails to load end the same way: a log line and a null picture,
    // and the chapter remains readable.
    try {
        if (plat::isRegularFile(path)) picture = plat::Image::fromFile(path);
    } catch (const std::exception&) {
        picture = nullptr;
    }
    if (!picture) {
        consolePrint(std::string("diary: ") + path + " cannot be shown");
        return nullptr;
    }
    picture->setAnchor(cue.anchorX, cue.anchorY);
    picture->setPosition(cue.x, cue.y);
    picture->setBlendMode(blendMode(cue.blendMode));
    picture->setScale(cue.xScale, cue.yScale);
    picture->setAlpha(cue.alphaStart);
    picture->setVisible(false);
    illustGroup_->insert(picture);
    return picture;
}

void DiaryModule::listen() {
    // Zero means no listener. The check keeps it to one, so a tap cannot count twice when both
    // show and the end of a fade call this.
    if (tapListener_ || !bg_) return;
    tapListener_ = bg_->addTapListener([this, alive = alive_.watch()](const plat::TapEvent&) {
        if (alive) advance();
        return true;
    });
}

void DiaryModule::stopListening() {
    if (!tapListener_) return;
    if (bg_) bg_->removeTapListener(tapListener_);
    tapListener_ = 0;
}

// The current page's runs are handled first, then the page turn, then the cues, all with the same
// count. On the last page taps still raise the count, so later cues can fire after all the text is
// out.
void DiaryModule::advance() {
    ++touch_;
    if (currentPage_ >= 1 && currentPage_ <= static_cast<int>(spreads_.size())) {
        const std::vector<PlacedRun>& spread = spreads_[static_cast<std::size_t>(currentPage_ - 1)];
        for (const PlacedRun& run : spread)
            if (run.touch == touch_) run.text->setVisible(true);
        // The page turns one tap after its last run appeared: if that run has touch 5, tap 5 shows
        // it and tap 6 turns the page.
        if (!spread.empty() && spread.back().touch == touch_ - 1 && currentPage_ < lastPage_) nextPage();
    }
    illustrate();
    playCues();
}

// Needs a following page, which advance checks before calling; the indexes are not checked here.
void DiaryModule::nextPage() {
    pageGroups_[static_cast<std::size_t>(currentPage_ - 1)]->setVisible(false);
    ++currentPage_;
    const std::vector<PlacedRun>& spread = spreads_[static_cast<std::size_t>(currentPage_ - 1)];
    // The tap that turns the page was matched against the old page's runs, so the new page's first
    // run is shown here, whatever its touch.
    if (!spread.empty()) spread.front().text->setVisible(true);
}

void DiaryModule::illustrate() {
    auto alive = alive_.watch();
    for (std::size_t i = 0; i < settings_.size(); ++i) {
        const IllustCue& cue = settings_[i];
        const std::shared_ptr<plat::DisplayObject>& picture = pictures_[i];
        if (!picture) continue;
        if (cue.startTouch == touch_) {
            picture->setVisible(true);
            plat::TweenParams fade;
            fade.values = {{plat::TweenProperty::Alpha, cue.alphaEnd}};
            fade.time = cue.alphaTime;
            fade.tag = kFadeTag;
            // Taps stop before the fade starts and return when it completes, so the count stands
            // still while the picture appears.
            if (cue.startHold) {
                stopListening();
                fade.onComplete = [this, alive] {
                    if (alive) listen();
                };
            }
            fades_.push_back(app_.tweens().to(alive_, picture, std::move(fade)));
        }
        if (cue.endTouch && *cue.endTouch == touch_) {
            // Without an end opacity the picture vanishes on this tap; with one it fades to that
            // value and is hidden only when the fade is done.
            if (!cue.endAlpha) {
                picture->setVisible(false);
                continue;
            }
            plat::TweenParams fade;
            fade.values = {{plat::TweenProperty::Alpha, *cue.endAlpha}};
            fade.time = cue.endTime;
            fade.tag = kFadeTag;
            // Holds the picture weakly, so a waiting callback does not keep a replaced chapter's
            // picture alive.
            fade.onComplete = [weak = std::weak_ptr<plat::DisplayObject>(picture)] {
                if (auto p = weak.lock()) p->setVisible(false);
            };
            fades_.push_back(app_.tweens().to(alive_, picture, std::move(fade)));
        }
    }
}

void DiaryModule::playCues() {
    for (const SoundCue& cue : soundSettings_) {
        if (cue.startTouch != touch_) continue;
        if (cue.eventName == "BGM") {
            if (cue.fileName == "off") context().soundtrack().stop();
            else if (plat::isBareName(cue.fileName)) context().soundtrack().start(cue.fileName);
            else consolePrint(std::string("diary: the music name is not a bare name: ") + cue.fileName);
        } else if (cue.eventName == "SE") {
            // The first play is immediate and the timer adds the rest: a count of 3 plays once now
            // and twice more, delay apart. The timer copies the name because show can replace
            // soundSettings_ while repeats are still running.
            context().sfx().play(cue.fileName);
            if (cue.count > 1) {
                repeats_.add(app_.performWithDelay(
                    alive_, cue.delay,
                    [this, name = cue.fileName](const plat::TimerEvent&) { context().sfx().play(name); },
                    cue.count - 1));
            }
        }
    }
}

// Also drops the tap listener, including one that a held fade would have restored.
void DiaryModule::endFades() {
    for (const plat::TweenHandle& fade : fades_) app_.tweens().cancel(fade);
    fades_.clear();
    stopListening();
}

void DiaryModule::endAll() {
    endFades();
    repeats_.cancelAll();
}

void DiaryModule::hide() {
    if (uiinitialized()) UIBase::hide();
    // An effect's remaining repeats play on; they end with the reader.
    endFades();
    context().soundtrack().stop();
}

// Running work is cancelled before the objects it uses are released. Resetting chapter_ also makes
// the next show start afresh, with no old group to remove.
void DiaryModule::removeAll() {
    endAll();
    chapter_.reset();
    illustGroup_.reset();
    pageGroups_.clear();
    spreads_.clear();
    pictures_.clear();
    UIBase::removeAll();
}

}  // namespace ov
