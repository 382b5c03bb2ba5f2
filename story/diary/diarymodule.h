#pragma once
// diarymodule: the page reader of the diary. It opens one chapter on the
// book: lays out every run of every spread at once, hidden, then reveals the
// runs tap by tap on two facing pages; the same tap count drives the
// chapter's illustrations, music and sound effects. Reading sends nothing
// and stores nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/customwrapper.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/app/timer.h"
#include "story/diary/diarycues.h"
#include "story/diary/pagesets.h"

namespace plat {
class App;
}

namespace ov {

class GatewayView;

// The diary atlas, which the book and the reader share.
SheetFields diarySheet();

// How a run is drawn: the first row of the style table that matches.
struct RunStyle {
    std::array<int, 3> color;
    double opacity;
    std::string font;
    double size;
};
RunStyle runStyle(const ChapterEntry& run, const std::string& mainFont);

class DiaryModule : public UIBase {
public:
    static constexpr double kLeftX = 72, kRightX = 520;
    static constexpr double kFirstLineY = 124, kLinePitch = 33;
    static constexpr double kColumnWidth = 368, kContentWidth = 960;
    static constexpr const char* kIllustFolder = "images/ui/diary/illust";
    static constexpr const char* kFadeTag = "diary";

    // A laid-out run: its text and when and where it shows.
    struct PlacedRun {
        std::shared_ptr<customwrapper::WrappedText> text;
        int touch = 0, page = 0;
    };

    DiaryModule(GameContext& context, plat::App& app, GatewayView& language, PageSets& pageSets,
                customwrapper::Measure measure = {});
    ~DiaryModule() override;

    const char* displayName() const override { return "diarymodule"; }

    // bg: the book, whose taps advance the reader.
    void initialize(std::shared_ptr<plat::DisplayObject> bg);
    using UIBase::show;
    // Opens a chapter: texts laid out hidden, pictures made, taps listened to.
    void show(const plat::Json& diaryId);
    void advance();
    void nextPage();
    // Closes the chapter: hidden, fades and music ended, taps ignored; an
    // effect's remaining repeats still play.
    void hide() override;
    void removeAll() override;

    int touch() const { return touch_; }
    int currentPage() const { return currentPage_; }
    int lastPage() const { return lastPage_; }
    bool listening() const { return tapListener_ != 0; }
    const std::vector<std::vector<PlacedRun>>& spreads() const { return spreads_; }
    const std::vector<std::shared_ptr<plat::Group>>& pageGroups() const { return pageGroups_; }
    // The picture of each illustration record, null when it has none.
    const std::vector<std::shared_ptr<plat::DisplayObject>>& pictures() const { return pictures_; }

private:
    void initialize() override;
    void layout(const PageSet& runs);
    std::shared_ptr<plat::DisplayObject> newIllust(const IllustCue& cue);
    void listen();
    void stopListening();
    void illustrate();
    void playCues();
    // Fades and the tap handler; endAll also the effects' repeats.
    void endFades();
    void endAll();

    plat::App& app_;
    GatewayView& language_;
    PageSets& pageSets_;
    customwrapper::Measure measure_;
    std::shared_ptr<plat::DisplayObject> bg_;
    std::uint64_t tapListener_ = 0;
    std::shared_ptr<plat::Group> chapter_, illustGroup_;
    std::vector<std::shared_ptr<plat::Group>> pageGroups_;
    std::vector<std::vector<PlacedRun>> spreads_;
    std::vector<IllustCue> settings_;
    std::vector<SoundCue> soundSettings_;
    std::vector<std::shared_ptr<plat::DisplayObject>> pictures_;
    std::vector<plat::TweenHandle> fades_;
    plat::TimerBag repeats_;
    int lastPage_ = 1, touch_ = 0, currentPage_ = 1;
    plat::LifeToken alive_;
};

}  // namespace ov
