#pragma once
// A hero class's init table: art, poses, sounds, skill costs and cool-downs.
// The four tables ship as data files under assets/battle/heroes/; a hero
// object holds its own copy, so a cut-scene can change it (another image,
// skinFix) before the hero is built.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/scenery/spineloader.h"

namespace ov {

struct HeroPose {
    std::string name;  // the animation in the skeleton
    bool loop = false;
    bool flip = false;  // true faces right
    double playScale = 1;
};

struct HeroSkeletonOptions {
    std::string jsonFile, imageSheet, imageSheetAtlas, optionFolder;
    std::vector<std::string> skins;
    BodyRecord physics;
};

struct HeroImage {
    double scale = 1;
    HeroSkeletonOptions skeletonOptions;
    std::map<std::string, HeroPose> actions;
};

struct HeroDesign {
    std::map<int, double> coolTime;  // skill number to ms
    std::map<int, double> useMp;  // skill number to MP
    double jumpAtkCoolTime = 200;
    double jumpVelocity = -15, secondJumpVelocity = -13, thirdJumpVelocity = -13;
};

struct HeroInitTable {
    int charNo = 0;
    std::string className, name;
    std::string weaponDefaultSkin;
    std::optional<std::string> headDefaultSkin;
    std::string cutIn, attackEffect, imageType;
    std::string baseDress, baseDressAtlas, baseJson;
    HeroImage image;
    HeroDesign design;
    std::map<std::string, std::string> sound;
    double autoAttackDelay = 170;
    double height = 200;
    int characterId = 0;  // whose battle action rows the hero uses
    bool skinFix = false;

    const HeroPose* pose(const std::string& action) const;
    // The sound file under that key, or "" when the table has none.
    const std::string& soundFile(const std::string& key) const;
};

// The hero numbers the game knows, in order.
inline constexpr int kHeroNumbers[] = {20001, 20002, 20003, 20004};

// Reads "<resourceDirectory>/battle/heroes/<file>.json" for a known hero
// number; raises for an unknown number or a malformed table.
HeroInitTable loadHeroTable(const std::string& resourceDirectory, int charNo);
// The table from its JSON form (raises, naming the field, when malformed).
HeroInitTable parseHeroTable(const plat::Json& table);

}  // namespace ov
