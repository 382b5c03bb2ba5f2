/*
 * Builds the princess from a JSON file of class fields. The public constructor reads the file and
 * delegates to the second one, which turns what the hero base can hold into a HeroInitTable and
 * keeps the whole record in fields_. A missing or non-object file fails the check with its path,
 * while absent entries inside it fall back to defaults.
 */
#include "actors/older/princess.h"

#include "platform/app/error.h"
#include "platform/storage/json_file.h"

namespace ov {

namespace {

plat::Json readFields(const std::string& resourceDirectory) {
    const std::string path = resourceDirectory + "/battle/older/princess.json";
    auto fields = plat::readJsonFile(path);
    plat::check(fields && fields->is_object(), path + " is not the princess's class fields");
    return *fields;
}

// A missing key gives an empty string, so optional art names need no test by the caller.
std::string text(const plat::Json& object, const char* key) {
    const plat::Json* value = plat::field(object, key);
    return value ? plat::toText(*value) : std::string();
}

// What of the fields the hero base can hold: names, art, body.
HeroInitTable baseTable(const plat::Json& fields) {
    HeroInitTable table;
    table.className = Princess::kLabel;
    table.name = Princess::kLabel;
    table.attackEffect = text(fields, "attackEffect");
    // An absent section becomes an empty object, so the reads below it still work and yield their
    // defaults.
    const plat::Json image = fields.value("image", plat::Json::object());
    table.imageType = text(image, "imageType");
    const plat::Json skeleton = image.value("skeletonOptions", plat::Json::object());
    // A reference into the table, so what is set through it is returned with the table.
    HeroSkeletonOptions& options = table.image.skeletonOptions;
    options.jsonFile = text(skeleton, "jsonFile");
    options.imageSheet = text(skeleton, "imageSheet");
    options.imageSheetAtlas = text(skeleton, "imageSheetAtlas");
    options.optionFolder = text(skeleton, "optionFolder");
    options.skins = {text(skeleton, "skin")};
    // Scale is read from the skeleton's section but stored one level up, on the image; the physics
    // go the other way, from the image's section into the skeleton options.
    table.image.scale = plat::numberOr(skeleton.value("scale", plat::Json()), 1);
    const plat::Json physics = image.value("physics", plat::Json::object());
    options.physics.density = plat::numberOr(physics.value("density", plat::Json()), 1);
    options.physics.friction = plat::numberOr(physics.value("friction", plat::Json()), 0.3);
    options.physics.bounce = plat::numberOr(physics.value("bounce", plat::Json()), 0);
    // A corner value that isn't a number becomes 0 instead of being skipped, so the later
    // coordinates keep their places.
    for (const auto& corner : physics.value("shape", plat::Json::array()))
        options.physics.shape.push_back(plat::numberOr(corner, 0));
    return table;
}

}  // namespace

Princess::Princess(ActorServices& services, HeroServices& hero)
    : Princess(services, hero, readFields(hero.runtime.device().resourceDirectory())) {}

// The base is initialized before the member, so baseTable() reads `fields` before it is moved
// from.
Princess::Princess(ActorServices& services, HeroServices& hero, plat::Json fields)
    : PlayerCharacter(services, hero, baseTable(fields)),
      fields_(std::move(fields)) {}

}  // namespace ov
