#pragma once
// The older stand-alone diary screen ("class.diary_old.diaryscene"): chapters
// opened by the total distance run and by a diamond payment, an index of
// twelve titles a page, and a chapter view that hands the taps on the book to
// the chapter's page object. Nothing in the game opens it; the development
// scene "dev.olddiary" does, over its own ports.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/life_token.h"
#include "platform/display/node.h"
#include "platform/display/text.h"
#include "story/diary_old/chapterpages.h"
#include "story/diary_old/oldports.h"

namespace ov::diary_old {

class DiaryScene {
public:
    static constexpr int kTitles = 19;
    static constexpr int kPerPage = 12;
    static constexpr double kColumnX[2] = {278, 681};
    static constexpr double kFirstRowY = 178, kRowGap = 70;

    struct Chapter {
        double needCash = 0, needDistance = 0;
        std::string title;
        bool unLocked = false;
    };

    explicit DiaryScene(Ports ports);
    ~DiaryScene();
    DiaryScene(const DiaryScene&) = delete;
    DiaryScene& operator=(const DiaryScene&) = delete;

    // The screen's display group.
    const std::shared_ptr<plat::Group>& group() const { return group_; }
    void gotoPage(int chapter);
    // "sealed" or "magicSealed" for a chapter.
    void popup(const std::string& kind, int chapter);
    void closePopup();
    void turnPage(int step);
    // A touch on title i of the current page, at its start or its end.
    void touchTitle(int chapter, bool ended);
    void backToIndex();
    void close();
    void removeAll();

    int page() const { return page_; }
    bool inChapter() const { return view_ != nullptr; }
    const Chapter& chapter(int n) const { return chapters_[static_cast<std::size_t>(n - 1)]; }
    const std::shared_ptr<plat::Text>& title(int slot) const { return titles_[static_cast<std::size_t>(slot - 1)]; }
    const std::shared_ptr<plat::Text>& leftArrow() const { return arrows_[0]; }
    const std::shared_ptr<plat::Text>& rightArrow() const { return arrows_[1]; }
    const std::shared_ptr<plat::DisplayObject>& marker() const { return marker_; }
    const std::shared_ptr<plat::Group>& popupGroup() const { return popup_; }
    const std::shared_ptr<plat::DisplayObject>& book() const { return book_; }
    const std::shared_ptr<plat::DisplayObject>& indexButton() const { return indexButton_; }
    const std::shared_ptr<plat::DisplayObject>& popupCheck() const { return popupCheck_; }
    const std::shared_ptr<plat::DisplayObject>& popupNo() const { return popupNo_; }
    ChapterPage* chapterPage() const { return page_object_.get(); }

private:
    void rebuildChapters();
    void drawIndex();
    void markTitle(int slot);
    std::shared_ptr<plat::Text> text(const std::string& value, const std::string& font, double size, double x,
                                     double y);
    // A loose picture of the art folder; an empty group (logged) when the file is missing.
    std::shared_ptr<plat::DisplayObject> picture(const std::string& path, double x, double y) const;

    Ports ports_;
    std::shared_ptr<plat::Group> group_, index_, popup_, view_;
    std::shared_ptr<plat::DisplayObject> book_, banner_, marker_, highlight_, indexButton_, popupCheck_, popupNo_;
    std::array<std::shared_ptr<plat::Text>, kPerPage> titles_;
    std::array<std::shared_ptr<plat::Text>, 2> arrows_;
    std::array<Chapter, kTitles> chapters_;
    std::unique_ptr<ChapterPage> page_object_;
    std::uint64_t bookListener_ = 0;
    std::function<void()> previousBack_;
    int page_ = 1;
    plat::LifeToken alive_;
};

// The screen's titles (Korean only), chapter number first.
const std::array<std::string, DiaryScene::kTitles>& oldChapterTitles();

}  // namespace ov::diary_old
