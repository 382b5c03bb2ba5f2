/*
 * Turns the items in a hero's slots into a skeleton, a sheet and a list of skins. dressSkeleton
 * writes the skeleton options into the hero's table before a build. refreshLook compares the dress
 * with the last one, rebuilds the hero if it changed, then sets the skins. Both take the dress
 * from slot "5".
 */
#include "actors/heroes/herodress.h"

#include <vector>

#include "actors/base/condition.h"
#include "actors/heroes/playercharacter.h"
#include "platform/storage/file_name.h"

namespace ov {

namespace {

using plat::Json;

std::string textField(const Json& item, const char* key) {
    const Json* value = plat::field(item, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// The format must contain %s: without it find returns npos and replace throws.
std::string filled(const char* format, const std::string& name) {
    std::string out = format;
    out.replace(out.find("%s"), 2, name);
    return out;
}

}  // namespace

void HeroDress::fixImage(HeroImage art) {
    hero_.initTable_.image = std::move(art);
    hero_.initTable_.skinFix = true;
}

Json HeroDress::wornItems() const {
    Json items = hero_.heroServices().data.equips(hero_.charNo_);
    return items.is_object() ? items : Json::object();
}

void HeroDress::dressSkeleton() {
    const HeroInitTable& table = hero_.initTable_;
    const Json items = wornItems();
    const Json* dress = plat::field(items, "5");
    std::string dressFile = dress ? textField(*dress, "imageFile") : "dress_dummy";
    std::string skeletonFile = dress ? textField(*dress, "spineFile") : "";
    // Names from the item tables become file names: a bad one wears the base dress.
    if (!plat::isBareName(dressFile) || (!skeletonFile.empty() && !plat::isBareName(skeletonFile))) {
        dressFile = "dress_dummy";
        skeletonFile.clear();
    }
    HeroSkeletonOptions& options = hero_.initTable_.image.skeletonOptions;
    // Armour and the base dress use the hero's base sheet; another name such as skindress2 gives
    // images/character/skindress201.png.
    options.imageSheet = dressFile.starts_with("armour") || dressFile == "dress_dummy"
                             ? table.baseDress
                             : filled("images/character/%s01.png", dressFile);
    options.imageSheetAtlas = table.baseDressAtlas;
    if (!skeletonFile.empty()) {
        options.jsonFile = filled("images/character/%s.json", skeletonFile);
        options.imageSheetAtlas = filled("imageAtlases.%s", skeletonFile);
    } else {
        options.jsonFile = table.baseJson;
    }
}

void HeroDress::refreshLook() {
    const HeroInitTable& table = hero_.initTable_;
    if (table.skinFix) return;
    Json items = wornItems();
    const Json* dress = plat::field(items, "5");
    const std::string dressFile = dress ? textField(*dress, "imageFile") : "elfarcher";
    // The first call has no dress to compare with, so it does not rebuild.
    if (beforeDress_ && *beforeDress_ != dressFile) {
        // Another dress: the hero is built anew around the new sheet and skeleton.
        hero_.removeAll();
        hero_.heroServices().runtime.scenes().removeScene(PlayerCharacter::kHideoutScene);
        hero_.initialize(hero_.givenLayers_, hero_.manager_);
        if (hero_.armed_) hero_.condition()->setInit();
    }
    beforeDress_ = dressFile;

    // The index is the slot minus one, so look[4] is slot 5, the dress.
    std::vector<std::string> look(7);
    for (int slot = 1; slot <= 7; ++slot) {
        if (const Json* item = plat::field(items, std::to_string(slot))) look[slot - 1] = textField(*item, "imageFile");
    }
    // An earring in slot 2 is treated like an empty slot and gives way to the default head skin,
    // when the table has one.
    if ((look[1].empty() || look[1].starts_with("earring")) && table.headDefaultSkin) look[1] = *table.headDefaultSkin;
    if (!look[4].starts_with("skindress")) look[4] = "dress_basic";
    if (look[0].empty()) look[0] = table.weaponDefaultSkin;
    // Empty names are dropped last, because erasing shifts the positions the defaults above rely
    // on.
    std::erase_if(look, [](const std::string& skin) { return skin.empty(); });
    hero_.image()->setLook(look);
}

}  // namespace ov
