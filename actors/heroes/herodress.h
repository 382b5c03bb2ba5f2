#pragma once
// HeroDress: what a hero wears. Before the skeleton is built it picks the
// skeleton and sheet of the worn dress; refreshLook hands the worn items'
// skins to the image and rebuilds the hero when the dress changed. A hero
// with a fixed image (a cut-scene's art) is never dressed.

#include <optional>
#include <string>

#include "actors/heroes/herotable.h"
#include "platform/json/json_util.h"

namespace ov {

class PlayerCharacter;

class HeroDress {
public:
    explicit HeroDress(PlayerCharacter& hero) : hero_(hero) {}

    // Before initialize (a cut-scene's art): the hero keeps this image and is never dressed from equipment.
    void fixImage(HeroImage art);
    // Wears the equipment's skins; another dress than the last rebuilds the hero around its sheet and skeleton.
    void refreshLook();

    // The dress the hero was last built in; another dress rebuilds it.
    const std::optional<std::string>& beforeDress() const { return beforeDress_; }
    // Forgets the dress, or takes another, so that refreshLook compares with that one.
    void setBeforeDress(std::optional<std::string> dress) { beforeDress_ = std::move(dress); }

    // The hero's side: the skeleton options from the worn dress, before the skeleton is built.
    void dressSkeleton();

private:
    plat::Json wornItems() const;

    PlayerCharacter& hero_;
    std::optional<std::string> beforeDress_;
};

}  // namespace ov
