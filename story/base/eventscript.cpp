/*
 * Turns the shipped story tables into records in three steps: load reads one language's file into
 * keys and texts, decodeEventScript parses one of those texts, and decodeEventOptions parses the
 * options text of a record. The steps fail differently. An unreadable table file is logged and
 * gives an empty table, a script that is no array of objects raises, and options that do not
 * decode are logged and leave the record without options.
 */
#include "story/base/eventscript.h"

#include <algorithm>

#include "core/console.h"
#include "platform/app/error.h"
#include "platform/storage/json_file.h"

namespace ov {

namespace {

std::optional<double> number(const plat::Json& record, const char* key) {
    const plat::Json* value = plat::field(record, key);
    if (!value || value->is_null()) return std::nullopt;
    return plat::readNumber(*value);
}

// A value of another type, such as the number 5, reads as "" just like an absent key, so neither
// stops the decoding.
std::string text(const plat::Json& record, const char* key) {
    const plat::Json* value = plat::field(record, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

std::optional<plat::Json> decodeEventOptions(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::string swapped = text;
    std::replace(swapped.begin(), swapped.end(), '\'', '"');
    std::optional<plat::Json> decoded = plat::parseJson(swapped);
    if (!decoded || !decoded->is_object()) {
        consolePrint("cut-scene options do not decode: " + text);
        return std::nullopt;
    }
    return decoded;
}

std::vector<EventRecord> decodeEventScript(const std::string& text) {
    std::optional<plat::Json> decoded = plat::parseJson(text);
    if (!decoded || !decoded->is_array()) plat::raise("cut-scene script is not a JSON array of records");
    std::vector<EventRecord> records;
    records.reserve(decoded->size());
    for (const plat::Json& item : *decoded) {
        // Counted from 1, as EventModule::run counts, so the number in the message is the one a
        // run would use.
        if (!item.is_object()) plat::raise("cut-scene record " + std::to_string(records.size() + 1) + " is no object");
        EventRecord record;
        // Qualified because the parameter text hides the helper of the same name.
        record.event = ov::text(item, "event");
        record.time = number(item, "time");
        record.x = number(item, "x");
        record.y = number(item, "y");
        record.tag = ov::text(item, "tag");
        record.wait = ov::text(item, "wait");
        record.optionsText = ov::text(item, "options");
        if (auto options = decodeEventOptions(record.optionsText)) record.options = std::move(*options);
        records.push_back(std::move(record));
    }
    return records;
}

EventScriptTable EventScriptTable::load(const std::string& storyDir, int language) {
    // Only 2 picks the English file; any other value, 0 included, reads the Korean one.
    const std::string path = storyDir + (language == 2 ? "/eventscript_eng.json" : "/eventscript.json");
    EventScriptTable table;
    std::optional<plat::Json> file = plat::readJsonFile(path);
    if (!file || !file->is_object()) {
        consolePrint("cut-scene script table missing or malformed: " + path);
        return table;
    }
    for (const auto& [key, value] : file->items()) {
        if (value.is_string()) table.scripts_[key] = value.get<std::string>();
        else consolePrint("cut-scene script " + key + " is no text; left out");
    }
    return table;
}

std::optional<std::string> EventScriptTable::script(const std::string& key) const {
    auto it = scripts_.find(key);
    if (it == scripts_.end()) return std::nullopt;
    return it->second;
}

}  // namespace ov
