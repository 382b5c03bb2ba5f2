#pragma once
// The older diary's chapter page objects, from a closed registry keyed by
// chapter number: data never names the code that draws a chapter. Each
// object shows its chapter on the book one tap at a time.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/node.h"

namespace ov::diary_old {

class ChapterPage {
public:
    virtual ~ChapterPage() = default;
    // The page's own group, laid over the book.
    virtual std::shared_ptr<plat::Group> group() = 0;
    // One tap on the book.
    virtual void advance(plat::DisplayObject& book) = 0;
};

// The page object of a chapter, or null for a chapter the registry lacks.
std::unique_ptr<ChapterPage> makeChapterPage(int chapter);

}  // namespace ov::diary_old
