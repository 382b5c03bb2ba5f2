/*
 * Turns a chapter id and a language into a key, the key into a JSON file, and that file's rows
 * into checked text runs. PageSets::find drives the chain: pageSetKey, the cache, pageSetFile, the
 * table loader, then decodePageSet, which passes the rows to decodeRun. A set that decodes is kept
 * in loaded_ and shared read-only with later callers. A failure comes back as a null pointer, with
 * the reason on the console.
 */
#include "story/diary/pagesets.h"

#include <cmath>

#include "core/console.h"
#include "core/gateway_view.h"
#include "core/jsonfunc.h"

namespace ov {

using plat::Json;

namespace {

constexpr const char* kKeyPrefix = "class.diary_old.";

// The range is checked before the cast, so a huge or infinite number cannot overflow the int, and
// NaN fails the floor comparison. 7.0 passes as 7, while 7.5 and the text "7" give nothing.
std::optional<int> wholeNumber(const Json* value, int low, int high) {
    if (!value || !value->is_number()) return std::nullopt;
    const double n = value->get<double>();
    if (n != std::floor(n) || n < low || n > high) return std::nullopt;
    return static_cast<int>(n);
}

// Folds ASCII letters of the text only, so the word must be given in lower case.
bool lowerEquals(const std::string& text, const char* word) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == word;
}

std::optional<std::string> decodeRun(const Json& run, ChapterEntry& out) {
    if (!run.is_object()) return "a run is not an object";
    const auto page = wholeNumber(plat::field(run, "page"), 1, 1000);
    const auto touch = wholeNumber(plat::field(run, "touch"), 1, 100000);
    const auto line = wholeNumber(plat::field(run, "line"), 1, 1000);
    if (!page || !touch || !line) return "page, touch and line must be whole numbers from 1";
    const Json* position = plat::field(run, "position");
    const Json* bold = plat::field(run, "bold");
    const Json* color = plat::field(run, "color");
    const Json* text = plat::field(run, "text");
    for (const Json* f : {position, bold, color, text})
        if (!f || !f->is_string()) return "position, bold, color and text must be texts";
    const Json* size = plat::field(run, "size");
    if (size && !size->is_null() && !(size->is_number() && size->get<double>() > 0))
        return "size must be a number above 0";
    // Written only after the last check, so a bad run leaves out untouched. A bold text other than
    // some casing of "true" reads as false.
    out.page = *page;
    out.touch = *touch;
    out.line = *line;
    out.position = position->get<std::string>();
    out.bold = lowerEquals(bold->get<std::string>(), "true");
    out.color = color->get<std::string>();
    out.size = size && size->is_number() ? std::optional<double>(size->get<double>()) : std::nullopt;
    out.text = text->get<std::string>();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> pageSetKey(const Json& diaryId, int language) {
    // Up to six digits: the key names a shipped file, nothing else.
    const auto id = wholeNumber(&diaryId, 1, 999999);
    if (!id) return std::nullopt;
    return std::string(kKeyPrefix) + "chapter" + std::to_string(*id) + (language == kLanguageEnglish ? "_eng" : "");
}

std::string pageSetFile(const std::string& key) {
    // Needs a key that starts with kKeyPrefix: the prefix is cut by length, and substr throws on a
    // shorter key.
    return "story/diary/" + key.substr(std::string(kKeyPrefix).size()) + ".json";
}

DecodedSet decodePageSet(const Json& value) {
    DecodedSet decoded;
    if (!value.is_array()) {
        decoded.error = "a set is a list of runs";
        return decoded;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        ChapterEntry run;
        if (auto error = decodeRun(value[i], run)) {
            decoded.error = "run " + std::to_string(i + 1) + ": " + *error;
            // Drops the runs already read, so no half set stands beside an error. An empty list is
            // no error here and gives an empty set.
            decoded.runs.clear();
            return decoded;
        }
        decoded.runs.push_back(std::move(run));
    }
    return decoded;
}

std::shared_ptr<const PageSet> PageSets::find(const plat::Device& device, const Json& diaryId, int language) {
    const auto key = pageSetKey(diaryId, language);
    if (!key) {
        consolePrint(std::string("diary: no page set for the chapter id ") + diaryId.dump());
        return nullptr;
    }
    if (auto found = loaded_.find(*key); found != loaded_.end()) return found->second;
    // A failure is not put into loaded_, so the next call for the key tries the file again;
    // reported_ only holds back the repeated message.
    auto report = [&](const std::string& why) {
        if (!reported_[*key]) consolePrint(std::string("diary: ") + *key + " " + why);
        reported_[*key] = true;
        return nullptr;
    };
    const std::optional<Json> value = jsonfunc::loadTable(device, pageSetFile(*key));
    if (!value) return report("does not exist");
    DecodedSet decoded = decodePageSet(*value);
    if (decoded.error) return report(*decoded.error);
    auto set = std::make_shared<const PageSet>(std::move(decoded.runs));
    loaded_[*key] = set;
    return set;
}

}  // namespace ov
