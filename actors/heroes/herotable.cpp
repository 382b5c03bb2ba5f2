/*
 * Turns a hero's JSON data file into the HeroInitTable the hero is built from. loadHeroTable picks
 * the file by hero number and reads it, then parseHeroTable fills the table section by section.
 * The small readers in the anonymous namespace fetch required fields through member and check the
 * type, so a bad table raises an error with the key in its text before any hero exists. The
 * finished table is a plain value that keeps nothing of the JSON document, and its lookups answer
 * a missing pose or sound without raising.
 */
#include "actors/heroes/herotable.h"

#include "platform/app/error.h"
#include "platform/storage/json_file.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

using plat::Json;

// Hands back a reference into the document instead of a copy, so the result must not be kept
// longer than the object it was read from.
const Json& member(const Json& object, const std::string& key) {
    const Json* value = plat::field(object, key);
    plat::check(value != nullptr, "hero table: \"" + key + "\" is missing");
    return *value;
}

std::string text(const Json& object, const std::string& key) {
    const Json& value = member(object, key);
    plat::check(value.is_string(), "hero table: \"" + key + "\" must be a text");
    return value.get<std::string>();
}

double number(const Json& object, const std::string& key) {
    const Json& value = member(object, key);
    plat::check(value.is_number(), "hero table: \"" + key + "\" must be a number");
    return value.get<double>();
}

// Reads the value as a double first and lets toInt decide whether it can be an int; an empty
// result raises instead of leaving a cut-off number in the table.
int whole(const Json& object, const std::string& key) {
    const std::optional<int> value = plat::toInt(number(object, key));
    plat::check(value.has_value(), "hero table: \"" + key + "\" is out of range");
    return *value;
}

// Turns the keys "skill1" to "skill3" into the map keys 1 to 3. All three must be present, so a
// skill without a cost has to say 0.
std::map<int, double> bySkill(const Json& object, const std::string& key) {
    std::map<int, double> out;
    const Json& values = member(object, key);
    for (int n = 1; n <= 3; ++n) out[n] = number(values, "skill" + std::to_string(n));
    return out;
}

// Only the name is required; the other fields fall back to the same defaults that HeroPose
// declares.
HeroPose pose(const Json& entry) {
    HeroPose p;
    p.name = text(entry, "name");
    p.loop = entry.value("loop", false);
    p.flip = entry.value("flip", false);
    p.playScale = entry.value("playScale", 1.0);
    return p;
}

// These cases must cover the same numbers as kHeroNumbers in the header; a number listed there but
// not here makes loadHeroTable raise.
const char* fileFor(int charNo) {
    switch (charNo) {
        case 20001: return "zuzur";
        case 20002: return "elfarcher";
        case 20003: return "berserker";
        case 20004: return "coil";
        default: return nullptr;
    }
}

}  // namespace

// Searches the table's own poses and points into its map. A PlayerCharacter plays from a separate
// copy, whose "run" entry can be swapped, so the two may differ.
const HeroPose* HeroInitTable::pose(const std::string& action) const {
    auto it = image.actions.find(action);
    return it == image.actions.end() ? nullptr : &it->second;
}

const std::string& HeroInitTable::soundFile(const std::string& key) const {
    // Static, so that the reference returned for an unknown key still refers to a living string
    // after the call.
    static const std::string none;
    auto it = sound.find(key);
    return it == sound.end() ? none : it->second;
}

HeroInitTable parseHeroTable(const Json& table) {
    HeroInitTable t;
    t.charNo = whole(table, "charNo");
    t.className = text(table, "className");
    t.name = text(table, "name");
    t.weaponDefaultSkin = text(table, "weaponDefaultSkin");
    // Tested first because text would raise on a missing key; without the key the optional stays
    // empty.
    if (plat::field(table, "headDefaultSkin")) t.headDefaultSkin = text(table, "headDefaultSkin");
    t.cutIn = text(table, "cutIn");
    t.attackEffect = text(table, "attackEffect");
    t.imageType = text(table, "imageType");
    t.baseDress = text(table, "baseDress");
    t.baseDressAtlas = text(table, "baseDressAtlas");
    t.baseJson = text(table, "baseJson");

    const Json& image = member(table, "image");
    t.image.scale = number(image, "scale");
    const Json& skeleton = member(image, "skeletonOptions");
    // The three art file names stand at the top level of the JSON, but the hero is built from the
    // skeleton options, so they are copied over. They must have been read before this point.
    HeroSkeletonOptions& options = t.image.skeletonOptions;
    options.jsonFile = t.baseJson;
    options.imageSheet = t.baseDress;
    options.imageSheetAtlas = t.baseDressAtlas;
    options.optionFolder = text(skeleton, "optionFolder");
    for (const Json& skin : member(skeleton, "skins")) {
        plat::check(skin.is_string(), "hero table: skins must be texts");
        options.skins.push_back(skin.get<std::string>());
    }
    const Json& physics = member(skeleton, "physics");
    options.physics.density = number(physics, "density");
    options.physics.friction = number(physics, "friction");
    options.physics.bounce = number(physics, "bounce");
    for (const Json& v : member(physics, "shape")) {
        plat::check(v.is_number(), "hero table: shape corners must be numbers");
        options.physics.shape.push_back(v.get<double>());
    }
    // The key is the action the game code asks for, such as "atk2", while the entry's name is the
    // animation in the skeleton; the two need not match.
    for (const auto& [action, entry] : member(image, "actions").items()) t.image.actions[action] = pose(entry);

    const Json& design = member(table, "design");
    t.design.coolTime = bySkill(design, "coolTime");
    t.design.useMp = bySkill(design, "useMp");
    t.design.jumpAtkCoolTime = number(design, "jumpAtkCoolTime");
    t.design.jumpVelocity = number(design, "jumpVelocity");
    t.design.secondJumpVelocity = number(design, "secondJumpVelocity");
    t.design.thirdJumpVelocity = number(design, "thirdJumpVelocity");
    for (const auto& [key, file] : member(table, "sound").items()) {
        plat::check(file.is_string(), "hero table: sound " + key + " must be a text");
        t.sound[key] = file.get<std::string>();
    }
    t.autoAttackDelay = number(table, "autoAttackDelay");
    t.height = number(table, "height");
    t.characterId = whole(table, "characterId");
    return t;
}

// For example, 20003 with the directory "assets" reads "assets/battle/heroes/berserker.json". An
// unknown number raises before any file is touched.
HeroInitTable loadHeroTable(const std::string& resourceDirectory, int charNo) {
    const char* file = fileFor(charNo);
    plat::check(file != nullptr, "no hero " + std::to_string(charNo));
    const std::string path = resourceDirectory + "/battle/heroes/" + file + ".json";
    auto table = plat::readJsonFile(path);
    plat::check(table.has_value(), path + " is missing or not JSON");
    return parseHeroTable(*table);
}

}  // namespace ov
