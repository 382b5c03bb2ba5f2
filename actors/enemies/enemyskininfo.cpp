/*
 * Reads the enemy skin JSON into typed records once, so that later lookups only hand out pointers
 * into the finished table. Small readers at the bottom either raise with the skin's name or fall
 * back to a default; the builders above them assemble body, sheet or skeleton, actions, extra
 * parts and shadow. An enemy then asks its skin for an image table at its own scale. Since loading
 * converts every entry, one malformed skin stops the whole table from being built.
 */
#include "actors/enemies/enemyskininfo.h"

#include "platform/app/error.h"
#include "platform/storage/json_file.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

// For members a skin cannot do without: the reference points into the record, so it must not
// outlive the JSON it was read from.
const plat::Json& member(const plat::Json& record, const std::string& key, const std::string& skin) {
    const plat::Json* value = plat::field(record, key);
    plat::check(value != nullptr, "enemy skin " + skin + ": " + key + " is missing");
    return *value;
}

// Never raises for a missing key. A value that is present still passes through numberOr with the
// same fallback.
double number(const plat::Json& record, const std::string& key, double fallback) {
    const plat::Json* value = plat::field(record, key);
    return value ? plat::numberOr(*value, fallback) : fallback;
}

// The default goes through the same conversion as a stored value; a number that does not convert
// to int raises instead of being cut to fit.
int whole(const plat::Json& record, const std::string& key, double fallback, const std::string& skin) {
    const std::optional<int> value = plat::toInt(number(record, key, fallback));
    plat::check(value.has_value(), "enemy skin " + skin + ": " + key + " is out of range");
    return *value;
}

std::string text(const plat::Json& record, const std::string& key, const std::string& skin) {
    const plat::Json& value = member(record, key, skin);
    plat::check(value.is_string(), "enemy skin " + skin + ": " + key + " must be a text");
    return value.get<std::string>();
}

// Each coordinate falls back by itself: with a fallback of {1, 1}, a record holding only y = 2
// gives {1, 2}.
plat::Point point(const plat::Json& record, const std::string& key, plat::Point fallback) {
    const plat::Json* value = plat::field(record, key);
    if (!value) return fallback;
    return {number(*value, "x", fallback.x), number(*value, "y", fallback.y)};
}

// The material values have defaults, but the shape is required and must have exactly eight
// entries; their order is kept as written.
BodyRecord bodyOf(const plat::Json& physics, const std::string& skin) {
    BodyRecord body;
    body.density = number(physics, "density", 1);
    body.friction = number(physics, "friction", 0.3);
    body.bounce = number(physics, "bounce", 0);
    const plat::Json& shape = member(physics, "shape", skin);
    plat::check(shape.is_array() && shape.size() == 8, "enemy skin " + skin + ": shape must be eight numbers");
    for (const auto& v : shape) body.shape.push_back(plat::numberOr(v, 0));
    return body;
}

plat::SpriteSequence sequenceOf(const plat::Json& row, const std::string& skin) {
    plat::SpriteSequence s;
    s.name = text(row, "name", skin);
    s.start = whole(row, "start", 1, skin);
    s.count = whole(row, "count", 1, skin);
    s.time = number(row, "time", 0);
    s.loopCount = whole(row, "loopCount", 0, skin);
    return s;
}

ImageSequenceOptions actionOf(const plat::Json& row, const std::string& skin) {
    ImageSequenceOptions a;
    a.name = text(row, "name", skin);
    // A loop or flip that is not a boolean is skipped, which leaves the option at its own default
    // rather than raising.
    if (const auto* loop = plat::field(row, "loop"); loop && loop->is_boolean()) a.loop = loop->get<bool>();
    if (const auto* flip = plat::field(row, "flip"); flip && flip->is_boolean()) a.flip = flip->get<bool>();
    if (const auto* scale = plat::field(row, "playScale")) a.playScale = plat::readNumber(*scale);
    return a;
}

// Actions are optional: without an object under that key the map stays empty and later lookups
// give null. The map key is what callers ask for, while the name inside the row is a separate,
// required text.
std::map<std::string, ImageSequenceOptions> actionsOf(const plat::Json& image, const std::string& skin) {
    std::map<std::string, ImageSequenceOptions> out;
    if (const auto* actions = plat::field(image, "actions"); actions && actions->is_object()) {
        for (const auto& [key, row] : actions->items()) out[key] = actionOf(row, skin);
    }
    return out;
}

// Shared by the main image and the extra parts. For a part, the skin argument is the skin name
// joined with the member key, so an error tells which image is at fault.
ImageSheetOptions sheetOf(const plat::Json& image, const std::string& skin) {
    ImageSheetOptions sheet;
    sheet.imageSheet = text(image, "imageSheet", skin);
    sheet.imageSheetLua = text(image, "imageSheetAtlas", skin);
    for (const auto& row : member(image, "sequence", skin)) sheet.sequence.push_back(sequenceOf(row, skin));
    return sheet;
}

// A member with a sheet and sequences of its own is an extra image of the kind.
bool describesPart(const plat::Json& value) {
    return value.is_object() && plat::field(value, "imageSheet") && plat::field(value, "sequence");
}

// Builds one skin in full or raises. The raw entry is kept beside the parsed fields because some
// kinds read members that are not parsed here, such as the fireball's warning frame.
enemySkin skinOf(const std::string& name, const plat::Json& entry) {
    enemySkin skin;
    skin.name = name;
    skin.raw = entry;
    skin.imageType = text(entry, "imageType", name);
    skin.physics = bodyOf(member(entry, "physics", name), name);
    const plat::Json& image = member(entry, "image", name);
    // Only the branch that matches imageType fills its options; the other set keeps its defaults.
    // Any third type raises here, which lets initTable treat everything that is not a sheet as a
    // skeleton.
    if (skin.imageType == Character::kImageSheet) {
        skin.sheet = sheetOf(image, name);
    } else if (skin.imageType == Character::kSkeleton) {
        SpineOptions& o = skin.skeleton.skeletonOptions;
        o.jsonFile = text(image, "jsonFile", name);
        o.imageSheet = text(image, "imageSheet", name);
        o.imageSheetLua = text(image, "imageSheetAtlas", name);
        if (const auto* folder = plat::field(image, "optionFolder"); folder && folder->is_string()) {
            o.optionFolder = folder->get<std::string>();
        }
    } else {
        plat::raise("enemy skin " + name + ": imageType " + skin.imageType + " is not skeleton or imageSheet");
    }
    skin.actions = actionsOf(image, name);
    for (const auto& [key, value] : entry.items()) {
        // The main image of a sheet skin has a sheet and sequences too, so it must be left out by
        // name or it would be listed as a part of itself.
        if (key == "image" || !describesPart(value)) continue;
        enemySkinPart& part = skin.parts[key];
        part.sheet = sheetOf(value, name + "." + key);
        part.actions = actionsOf(value, name + "." + key);
        part.adj = point(value, "adj", {0, 0});
    }
    // Without a shadow member the header's defaults stay: no offset and a scale of 1.
    if (const auto* shadow = plat::field(entry, "shadow")) {
        skin.shadowAdj = point(*shadow, "adj", {0, 0});
        skin.shadowScale = point(*shadow, "scale", {1, 1});
    }
    return skin;
}

}  // namespace

// Works on a copy of the options, because the skin is shared by all enemies that use it and one
// enemy's scale must not reach another.
ActorInitTable enemySkin::initTable(double scale) const {
    if (imageType == Character::kImageSheet) {
        ImageSheetOptions options = sheet;
        options.scale = scale;
        return {imageType, options};
    }
    SkeletonImageOptions options = skeleton;
    options.scale = scale;
    return {imageType, options};
}

// The pointer leads into this skin's own map, so it is valid only while the skin lives; the part
// lookups follow the same rule.
const ImageSequenceOptions* enemySkin::action(const std::string& key) const {
    auto it = actions.find(key);
    return it == actions.end() ? nullptr : &it->second;
}

const enemySkinPart* enemySkin::part(const std::string& key) const {
    auto it = parts.find(key);
    return it == parts.end() ? nullptr : &it->second;
}

const ImageSequenceOptions* enemySkinPart::action(const std::string& key) const {
    auto it = actions.find(key);
    return it == actions.end() ? nullptr : &it->second;
}

enemySkinTable::enemySkinTable(const plat::Json& entries) {
    plat::check(entries.is_object(), "the enemy skin table is not a map");
    for (const auto& [name, entry] : entries.items()) skins_.emplace(name, skinOf(name, entry));
}

// A missing or unreadable file raises with its path, so a caller never gets an empty table in
// place of a failed load.
enemySkinTable enemySkinTable::load(const std::string& resourceDirectory) {
    const std::string path = resourceDirectory + "/battle/enemyskininfo.json";
    auto entries = plat::readJsonFile(path);
    plat::check(entries.has_value(), path + " is missing or not JSON");
    return enemySkinTable(*entries);
}

// Callers must test for null and must not keep the pointer beyond the table's life.
const enemySkin* enemySkinTable::find(const std::string& skinName) const {
    auto it = skins_.find(skinName);
    return it == skins_.end() ? nullptr : &it->second;
}

}  // namespace ov
