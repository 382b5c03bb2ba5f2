#pragma once
// pagesets: the diary chapters' page sets, one list of text runs per chapter
// and language, shipped under "story/diary/" of the application's files. A
// set is found by its key ("class.diary_old.chapter7", "..._eng" for
// English), decoded on first use and kept for the rest of the run.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace plat {
class Device;
}

namespace ov {

// One text run of a chapter: where (spread, column, line), when (tap count)
// and how (bold, colour, size) it shows.
struct ChapterEntry {
    int page = 1;
    int touch = 1;
    std::string position;  // "Left" or "Right"
    int line = 1;
    bool bold = false;
    std::string color;  // "normal", "red" or "white"
    std::optional<double> size;  // nothing: the style's default
    std::string text;
};

using PageSet = std::vector<ChapterEntry>;

// "class.diary_old.chapter" + the id, "_eng" for language 2; nothing unless
// the id is a whole number from 1.
std::optional<std::string> pageSetKey(const plat::Json& diaryId, int language);
// The shipped file of a key: "story/diary/chapter7_eng.json".
std::string pageSetFile(const std::string& key);

// The runs of a decoded set, or what is wrong with it.
struct DecodedSet {
    PageSet runs;
    std::optional<std::string> error;
};
DecodedSet decodePageSet(const plat::Json& value);

class PageSets {
public:
    // Nothing when the set does not exist or cannot be read (logged once).
    std::shared_ptr<const PageSet> find(const plat::Device& device, const plat::Json& diaryId, int language);

private:
    std::map<std::string, std::shared_ptr<const PageSet>> loaded_;
    std::map<std::string, bool> reported_;
};

}  // namespace ov
