/*
 * Reads the skeleton table into typed settings, then offers each one in the shape a hero needs.
 * Parsing is strict about what an actor cannot do without, namely its skeleton file, its sheet and
 * named animations, and fills in defaults elsewhere. One bad entry raises and so fails the whole
 * table.
 */
#include "story/objects/skeletonsettings.h"

#include "platform/app/error.h"
#include "platform/json/json_util.h"

namespace ov {

namespace {

// An absent value and one that is no text both come back empty, which the checks on required
// fields then reject.
std::string textOf(const plat::Json& entry, const char* key) {
    const plat::Json* value = plat::field(entry, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

SkeletonSetting parseEntry(const std::string& name, const plat::Json& entry) {
    plat::check(entry.is_object(), "skeleton setting " + name + " is no record");
    SkeletonSetting s;
    s.scale = plat::numberOr(entry.value("scale", plat::Json(1)), 1);
    s.load.jsonFile = textOf(entry, "jsonFile");
    s.load.imageSheet = textOf(entry, "imageSheet");
    s.load.imageSheetLua = textOf(entry, "imageSheetLua");
    s.load.optionFolder = textOf(entry, "optionFolder");
    // The scale is kept both here and in s.scale, because the skeleton loader takes the load
    // options and heroImage() reads the outer one.
    s.load.scale = s.scale;
    // imageSheet and optionFolder may stay empty; only these two are required.
    plat::check(!s.load.jsonFile.empty() && !s.load.imageSheetLua.empty(),
                "skeleton setting " + name + " lacks its skeleton file or sheet");
    // Without a list, skins stays unset, which differs from an empty list here. heroImage() turns
    // both into an empty one.
    if (const plat::Json* skins = plat::field(entry, "skins"); skins && skins->is_array()) {
        std::vector<std::string> names;
        for (const auto& skin : *skins) names.push_back(skin.get<std::string>());
        s.load.skins = std::move(names);
    }
    // An empty record still makes a body, with density 1, friction 0.3, bounce 0 and no corners.
    // Without a record there is no body at all.
    if (const plat::Json* body = plat::field(entry, "physics"); body && body->is_object()) {
        BodyRecord record;
        record.density = plat::numberOr(body->value("density", plat::Json(1)), 1);
        record.friction = plat::numberOr(body->value("friction", plat::Json(0.3)), 0.3);
        record.bounce = plat::numberOr(body->value("bounce", plat::Json(0)), 0);
        for (const auto& corner : body->value("shape", plat::Json::array()))
            record.shape.push_back(corner.get<double>());
        s.physics = std::move(record);
    }
    const plat::Json* actions = plat::field(entry, "actions");
    // The map must be there but may be empty.
    plat::check(actions && actions->is_object(), "skeleton setting " + name + " has no actions");
    for (const auto& [key, action] : actions->items()) {
        HeroPose pose;
        pose.name = textOf(action, "name");
        // An action with just a name is complete: it is not flipped, does not loop and plays at
        // scale 1.
        plat::check(!pose.name.empty(), "skeleton setting " + name + " action " + key + " names no animation");
        pose.flip = action.value("flip", false);
        pose.loop = action.value("loop", false);
        pose.playScale = plat::numberOr(action.value("playScale", plat::Json(1)), 1);
        s.actions[key] = pose;
    }
    return s;
}

}  // namespace

// Null means the key is unknown. Otherwise the pointer leads into this setting's own map and lasts
// no longer than the setting.
const HeroPose* SkeletonSetting::action(const std::string& key) const {
    auto it = actions.find(key);
    return it == actions.end() ? nullptr : &it->second;
}

// Returns a full copy, so changes to the image leave the table alone. Without a body, the image
// keeps its default physics.
HeroImage SkeletonSetting::heroImage() const {
    HeroImage image;
    image.scale = scale;
    image.skeletonOptions.jsonFile = load.jsonFile;
    image.skeletonOptions.imageSheet = load.imageSheet;
    image.skeletonOptions.imageSheetAtlas = load.imageSheetLua;
    image.skeletonOptions.optionFolder = load.optionFolder;
    image.skeletonOptions.skins = load.skins.value_or(std::vector<std::string>{});
    if (physics) image.skeletonOptions.physics = *physics;
    image.actions = actions;
    return image;
}

std::map<std::string, SkeletonSetting> parseSkeletonSettings(const plat::Json& table) {
    plat::check(table.is_object(), "the skeleton settings are no record");
    std::map<std::string, SkeletonSetting> settings;
    for (const auto& [name, entry] : table.items()) settings.emplace(name, parseEntry(name, entry));
    return settings;
}

}  // namespace ov
