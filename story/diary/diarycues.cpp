/*
 * Reads two settings files and turns the rows of one chapter into typed cues that the page reader
 * matches against its tap count. Both loaders go through chapterRows, which filters a table by
 * chapter, and then read each row with the small typed helpers. A field that is absent or of the
 * wrong type falls back to a default, except startTouch: without it a row has no moment to fire,
 * so it is logged and skipped.
 */
#include "story/diary/diarycues.h"

#include "core/console.h"
#include "core/jsonfunc.h"

namespace ov {

using plat::Json;

namespace {

// Gives the fallback for a missing key and also for a number written as a string: only a JSON
// number counts.
double number(const Json& row, const char* key, double fallback) {
    const Json* v = plat::field(row, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

std::string text(const Json& row, const char* key) {
    const Json* v = plat::field(row, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Drops the fraction, so 3.0 and 3.9 both give 3. An empty result keeps an absent field apart from
// a real 0.
std::optional<int> wholeNumber(const Json& row, const char* key) {
    const Json* v = plat::field(row, key);
    if (!v || !v->is_number()) return std::nullopt;
    return static_cast<int>(v->get<double>());
}

// The chapter's rows of a cue file, in file order.
std::vector<Json> chapterRows(const plat::Device& device, const char* file, const Json& diaryId) {
    const std::optional<Json> holder = jsonfunc::loadTable(device, file);
    std::vector<Json> rows;
    if (!holder || !holder->is_array()) {
        consolePrint(std::string("diary: ") + file + " cannot be read");
        return rows;
    }
    // When diaryId cannot be read as a number, id stays empty and no row matches, so the chapter
    // simply has no cues.
    const std::optional<double> id = plat::readNumber(diaryId);
    for (const Json& row : *holder) {
        const Json* chapter = row.is_object() ? plat::field(row, "chapter") : nullptr;
        if (chapter && id && plat::readNumber(*chapter) == id) rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<IllustCue> loadIllustCues(const plat::Device& device, const Json& diaryId) {
    std::vector<IllustCue> cues;
    for (const Json& entry : chapterRows(device, kIllustCueFile, diaryId)) {
        const Json* row = &entry;
        const std::optional<int> start = wholeNumber(*row, "startTouch");
        if (!start) {
            consolePrint(std::string("diary: an illustration without startTouch: ") + row->dump());
            continue;
        }
        IllustCue c;
        c.eventName = text(*row, "eventName");
        c.fileName = text(*row, "fileName");
        c.anchorX = number(*row, "anchorX", 0.5);
        c.anchorY = number(*row, "anchorY", 0.5);
        c.x = number(*row, "x", 0);
        c.y = number(*row, "y", 0);
        c.blendMode = text(*row, "blendMode");
        c.xScale = number(*row, "xScale", 1);
        c.yScale = number(*row, "yScale", 1);
        c.alphaStart = number(*row, "alphaStart", 0);
        c.startTouch = *start;
        // Only the exact string TRUE holds the taps; a JSON boolean is not a string, so it reads
        // as empty and gives false.
        c.startHold = text(*row, "startHold") == "TRUE";
        c.alphaEnd = number(*row, "alphaEnd", 1);
        c.alphaTime = number(*row, "alphaTime", 0);
        c.endTouch = wholeNumber(*row, "endTouch");
        // Left empty when absent, because the reader treats that differently from 0: no endAlpha
        // hides the picture at once, while 0 fades it out over endTime.
        if (const Json* end = plat::field(*row, "endAlpha"); end && end->is_number()) c.endAlpha = end->get<double>();
        c.endTime = number(*row, "endTime", 0);
        cues.push_back(std::move(c));
    }
    return cues;
}

std::vector<SoundCue> loadSoundCues(const plat::Device& device, const Json& diaryId) {
    std::vector<SoundCue> cues;
    for (const Json& entry : chapterRows(device, kSoundCueFile, diaryId)) {
        const Json* row = &entry;
        const std::optional<int> start = wholeNumber(*row, "startTouch");
        if (!start) {
            consolePrint(std::string("diary: a sound cue without startTouch: ") + row->dump());
            continue;
        }
        SoundCue c;
        c.startTouch = *start;
        c.eventName = text(*row, "eventName");
        c.fileName = text(*row, "fileName");
        // The total number of plays, so a row without a count sounds once.
        c.count = wholeNumber(*row, "count").value_or(1);
        c.delay = number(*row, "delay", 0);
        cues.push_back(std::move(c));
    }
    return cues;
}

}  // namespace ov
