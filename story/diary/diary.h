#pragma once
// diary: the story book window of the hideout. Its index lists the chapters
// ten to a page, two columns of five; a chapter is locked until the backend
// opens it, may carry a seal broken with diamonds, and opens in the page
// reader when tapped. Built hidden, once per hideout screen.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/backkeys.h"
#include "core/text/customwrapper.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "story/diary/diarymodule.h"

namespace plat {
class App;
}

namespace ov {

class ModuleNetwork;
class VisitMarks;
class PageSets;

class Diary : public UIBase {
public:
    static constexpr int kSlots = 10;
    static constexpr const char* kOpenMark = "diaryOpen";
    static constexpr const char* kMusic = "House.mp3";

    enum class Status { Chapters, Reading };

    struct Slot {
        std::shared_ptr<plat::Sprite> plate, exc;
        std::shared_ptr<plat::Text> title;
        int chapter = 0;  // the row's no
        bool ifUnLocked = false;
    };

    Diary(GameContext& context, plat::App& app, ModuleNetwork& network, VisitMarks& marks, PageSets& pageSets,
          customwrapper::Measure measure = {});
    ~Diary() override;

    void initialize() override;
    void show() override;
    void refresh();
    void onX();
    // The back-to-index button.
    void backToIndex();
    void turnPage(int step);
    // A tap on a slot's title (1-based slot).
    void tapChapter(int slot);

    Status status() const { return status_; }
    int currentChapterPage() const { return currentChapterPage_; }
    int lastChapterPage() const { return lastChapterPage_; }
    const plat::Json& currentChapter() const { return currentChapter_; }
    const Slot& chapter(int slot) const { return chapters_[static_cast<std::size_t>(slot - 1)]; }
    const std::shared_ptr<plat::Button>& leftArrow() const { return arrows_[0]; }
    const std::shared_ptr<plat::Button>& rightArrow() const { return arrows_[1]; }
    const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<plat::Button>& indexButton() const { return indexButton_; }
    const std::shared_ptr<plat::Sprite>& titlePlate() const { return titlePlate_; }
    const std::shared_ptr<plat::Group>& book() const { return book_; }
    DiaryModule& reader() { return *diaryModule_; }

    // The chapter's mark: "diary_" and its no.
    static std::string chapterMark(int no);

private:
    void updateChapters();
    void updateArrows();
    const plat::Json* rowOf(int no) const;
    void openChapter(int no, const plat::Json& diaryId);
    void askSeal(const plat::Json& diaryId, double needDia);

    ModuleNetwork& network_;
    VisitMarks& marks_;
    std::shared_ptr<DiaryModule> diaryModule_;
    std::vector<plat::Json> rows_;  // ordered by no
    Status status_ = Status::Chapters;
    int currentChapterPage_ = 1, maxChapterNum_ = 0, lastChapterPage_ = 1;
    plat::Json currentChapter_;
    bool english_ = false;
    std::shared_ptr<plat::Group> book_;
    std::shared_ptr<plat::Sprite> titlePlate_;
    std::array<Slot, kSlots> chapters_;
    std::array<std::shared_ptr<plat::Button>, 2> arrows_;
    std::shared_ptr<plat::Button> closeButton_, indexButton_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

}  // namespace ov
