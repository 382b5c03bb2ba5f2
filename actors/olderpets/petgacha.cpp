/*
 * Builds the display of a pet box opening: backdrop, opening animations, lights, particles, a text
 * skeleton and fireworks, put together in one group. The constructor loads the sheets,
 * initialize() makes the parts and removeAll() takes the group down. The lights, particles and
 * text begin hidden, and initialize() does not show them.
 */
#include "actors/olderpets/petgacha.h"

#include <cmath>

#include "core/ui/uibase.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

constexpr double kCentreX = plat::Runtime::kContentWidth / 2, kCentreY = plat::Runtime::kContentHeight / 2;

plat::SpriteSequence named(const std::shared_ptr<plat::ImageSheet>& sheet, const std::string& name,
                           const std::string& prefix, int first, int last, double time, bool loops) {
    plat::SpriteSequence sequence;
    sequence.name = name;
    // The number is appended without padding, so the prefix carries the leading digit:
    // eff_petopen_0 with 1 to 6 gives eff_petopen_01 to eff_petopen_06, while a 10 would give
    // eff_petopen_010.
    for (int i = first; i <= last; ++i) sequence.frames.push_back(sheet->frameIndex(prefix + std::to_string(i)));
    sequence.time = time;
    // A loopCount of 0 repeats without end.
    sequence.loopCount = loops ? 0 : 1;
    return sequence;
}

}  // namespace

petgacha::petgacha(GameContext& context, plat::Random& random)
    : context_(context),
      random_(random),
      sheet_(loadSheet(context, kSheetInfo, kSheet)),
      iconSheet_(loadSheet(context, kIconSheetInfo, kIconSheet)) {}

petgacha::~petgacha() { removeAll(); }

std::shared_ptr<plat::Sprite> petgacha::sprite(std::vector<plat::SpriteSequence> sequences) {
    auto made = std::make_shared<plat::Sprite>(sheet_, std::move(sequences));
    made->setBlendMode(plat::BlendMode::Screen);
    made->setPosition(kCentreX, kCentreY);
    // group_ must exist by now, so initialize() creates it before the first call.
    group_->insert(made);
    return made;
}

void petgacha::initialize() {
    // Clears an earlier build, so a second initialize() does not leave the old group on display.
    removeAll();
    group_ = std::make_shared<plat::Group>();
    parts_.blackBg = blackBackdrop(plat::Runtime::kContentWidth);
    group_->insert(parts_.blackBg);
    parts_.open1 = sprite({named(sheet_, "open1", "eff_petopen_0", 1, 6, 900, false)});
    parts_.open1->setScale(2, 2);
    parts_.openRepeat = sprite({named(sheet_, "repeat", "eff_petopen_repeat1", 0, 3, 900, true)});
    parts_.openRepeat->setScale(2, 2);
    parts_.rotationLight = wholeSheetSprite(sheet_, "img_glitter_1");
    parts_.rotationLight2 = wholeSheetSprite(sheet_, "img_glitter_2");
    for (auto& light : {parts_.rotationLight, parts_.rotationLight2}) {
        light->setPosition(kCentreX, kCentreY);
        light->setVisible(false);
        group_->insert(light);
    }
    parts_.particles = std::make_shared<plat::Group>();
    parts_.particles->setVisible(false);
    const std::pair<const char*, int> kinds[] = {{"particle_pet_1", 3}, {"particle_pet_2", 6}, {"particle_pet_3", 3}};
    for (const auto& [frame, count] : kinds) {
        for (int i = 0; i < count; ++i) {
            auto particle = wholeSheetSprite(sheet_, frame);
            // An angle from 0.001 to 6.28 radians, close to a full turn. The particle lies on a
            // circle of radius 200 around the centre, then shifts by -50 to 49 on both axes: r 1
            // shifts x by 49, r 100 by -50.
            const double theta = random_.range(1, 6280) / 1000.0;
            const double r = random_.range(1, 100), r2 = random_.range(1, 100);
            particle->setPosition(kCentreX + 200 * std::sin(theta) - r + 50,
                                  kCentreY + 200 * std::cos(theta) - r2 + 50);
            particle->setBlendMode(plat::BlendMode::Screen);
            parts_.particles->insert(particle);
        }
    }
    group_->insert(parts_.particles);
    parts_.congraturation = std::make_unique<Spine>(context_);
    SpineOptions text;
    text.jsonFile = kTextSkeleton;
    text.imageSheet = kSheet;
    text.imageSheetLua = kSheetInfo;
    text.scale = 1;
    parts_.congraturation->initialize(text);
    parts_.congraturation->setSequence("animation", false);
    parts_.congraturation->display_obj()->setPosition(kCentreX, kCentreY - 200);
    parts_.congraturation->display_obj()->setVisible(false);
    group_->insert(parts_.congraturation->display_obj());
    parts_.fireworks = std::make_unique<Fireworks>(context_, random_);
    parts_.fireworks->initialize();
    group_->insert(parts_.fireworks->display_obj());
}

void petgacha::removeAll() {
    // The parts may be null when nothing was built or after an earlier call, since the destructor
    // and initialize() both come through here.
    if (parts_.congraturation) parts_.congraturation->removeAll();
    parts_.congraturation.reset();
    if (parts_.fireworks) parts_.fireworks->removeAll();
    parts_.fireworks.reset();
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace ov
