#include "story/diary_old/chapterpages.h"

#include "platform/display/text.h"

namespace ov::diary_old {

namespace {

constexpr int kChapters = 19;

// The older generation's pages are content that did not come down to us; this
// sample page writes one line of its chapter per tap, down the left page.
class SamplePage : public ChapterPage {
public:
    explicit SamplePage(int chapter) : chapter_(chapter), group_(std::make_shared<plat::Group>()) {}
    std::shared_ptr<plat::Group> group() override { return group_; }
    void advance(plat::DisplayObject&) override {
        if (lines_ >= kLines) return;
        auto line = std::make_shared<plat::Text>(plat::TextOptions{
            "Chapter " + std::to_string(chapter_) + " - " + std::to_string(lines_ + 1), "NanumGothic", 24});
        line->setAnchor(0, 0);
        line->setPosition(120, 140 + 40 * lines_);
        line->setFillColor(plat::Color::rgb255(54, 37, 20));
        group_->insert(line);
        ++lines_;
    }

private:
    static constexpr int kLines = 10;
    int chapter_;
    int lines_ = 0;
    std::shared_ptr<plat::Group> group_;
};

}  // namespace

std::unique_ptr<ChapterPage> makeChapterPage(int chapter) {
    if (chapter < 1 || chapter > kChapters) return nullptr;
    return std::make_unique<SamplePage>(chapter);
}

}  // namespace ov::diary_old
