#pragma once
// class.petgacha: the opening effect of an older pet box. Its parts are
// built (backdrop, burst, loop, two lights, twelve particles, the
// congratulation text skeleton and a fireworks object) but its run does
// nothing, so none of them ever shows or plays.

#include <memory>
#include <vector>

#include "core/scenery/fireworks.h"
#include "core/scenery/spine.h"
#include "platform/app/random.h"
#include "platform/display/rect.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"

namespace ov {

// What the opening is built of.
struct PetGachaParts {
    std::shared_ptr<plat::Rect> blackBg;
    std::shared_ptr<plat::Sprite> open1, openRepeat, rotationLight, rotationLight2;
    std::shared_ptr<plat::Group> particles;
    std::unique_ptr<Spine> congraturation;  // kept as the stored module spells it
    std::unique_ptr<Fireworks> fireworks;
};

class petgacha {
public:
    static constexpr const char* kSheet = "images/ui/petshop/petshop.png";
    static constexpr const char* kSheetInfo = "imageAtlases.petshop";
    static constexpr const char* kIconSheet = "images/ui/inventoryscene/itemicons.png";
    static constexpr const char* kIconSheetInfo = "imageAtlases.itemicons";
    static constexpr const char* kTextSkeleton = "images/ui/equippetshop/pet_open_text_end.json";
    static constexpr int kParticles = 12;

    // Builds both sheets, as loading the module did.
    petgacha(GameContext& context, plat::Random& random);
    ~petgacha();

    void initialize();
    void run(const plat::Json&, const plat::Json&) {}
    void removeAll();

    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }
    const PetGachaParts& parts() const { return parts_; }

private:
    std::shared_ptr<plat::Sprite> sprite(std::vector<plat::SpriteSequence> sequences);

    GameContext& context_;
    plat::Random& random_;
    std::shared_ptr<plat::ImageSheet> sheet_, iconSheet_;
    std::shared_ptr<plat::Group> group_;
    PetGachaParts parts_;
};

}  // namespace ov
