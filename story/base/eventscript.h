#pragma once
// Cut-scene scripts: the two script tables shipped with the application
// (assets/story/eventscript.json and eventscript_eng.json, script key to
// script text), a script text decoded into its records, and the options of
// a record, written as a JSON object with single quotes.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

// One record of a script. Absent numbers (JSON null) stay empty.
struct EventRecord {
    std::string event;
    std::optional<double> time, x, y;
    std::string tag;
    std::string wait;  // "TRUE": the run goes on when the action ends
    std::string optionsText;
    // The decoded options; null when the text is empty or does not decode.
    plat::Json options;

    bool waits() const { return wait == "TRUE"; }
    bool hasOptions() const { return options.is_object(); }
};

// Every single quote becomes a double quote, then the text is read as JSON;
// "" and text that does not read as a JSON object give nothing (the latter
// is logged).
std::optional<plat::Json> decodeEventOptions(const std::string& text);

// A script text: a JSON array of record objects. Raises on text that is not
// such an array or on a record that is no object.
std::vector<EventRecord> decodeEventScript(const std::string& text);

// A script table: script key to script text, for one language.
class EventScriptTable {
public:
    // The table file "eventscript.json" (Korean, language 1) or
    // "eventscript_eng.json" (English) under `storyDir`; an unreadable or
    // malformed file gives an empty table (logged).
    static EventScriptTable load(const std::string& storyDir, int language);

    // The script text under the key, or nothing; no fallback to the other language.
    std::optional<std::string> script(const std::string& key) const;
    std::size_t size() const { return scripts_.size(); }

private:
    std::map<std::string, std::string> scripts_;
};

}  // namespace ov
