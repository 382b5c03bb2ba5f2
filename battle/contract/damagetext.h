#pragma once
// Damage numbers of one actor: 30 pooled slots of 8 glyph sprites. Each
// number pops up over the actor in the dark tone, turns bright, grows a
// little and falls away; critical hits pop larger and wait 200 ms first. A
// hero's numbers carry a minus sign and are smaller.

#include <array>
#include <memory>
#include <string>

#include "battle/contract/combat_records.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/spineloader.h"
#include "platform/app/app.h"
#include "platform/app/life_token.h"
#include "platform/app/random.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"

namespace ov {

class damagetext {
public:
    static constexpr int kSlots = 30;
    static constexpr int kGlyphs = 8;
    static constexpr double kStartOffset = 100;
    static constexpr double kRise = 60, kCriticalRise = 130;
    static constexpr double kPop = 0.7, kCriticalPop = 1.4;
    static constexpr double kCriticalHoldMs = 200;
    static constexpr double kAdvance = 40;
    static constexpr const char* kTag = "damageText";

    struct slot {
        std::shared_ptr<plat::Group> group;
        std::array<std::shared_ptr<plat::Sprite>, kGlyphs> glyphs;
        bool onUse = false;
        int length = 0;
        std::array<char, kGlyphs> text{};
        bool critical = false;
    };

    damagetext(plat::App& app, plat::Random& random);
    ~damagetext();

    // Builds the slots in layer "enemy_hitEffect" for the owner's image.
    void initialize(layerSetter& layers, const SpineLoader& ownerImage);
    void on(const combatResult& result);
    void allOff();
    void pause();
    void resume();
    void removeAll();

    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }
    const std::array<slot, kSlots>& slots() const { return slots_; }
    // The frame name a glyph shows (for tests and tools).
    std::string frameName(int slotIndex, int glyph) const;

private:
    enum tone { dark = 0, bright = 1 };
    int getAvailableObj();
    void setText(slot& s, int damage, bool hero);
    void setTone(slot& s, tone t);
    void transitText(int index, bool critical, bool hero);
    void off(int index);
    int frameOf(char c, bool critical, tone t) const;

    plat::App& app_;
    plat::Random& random_;
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::Group> group_;
    std::array<slot, kSlots> slots_;
    const SpineLoader* owner_ = nullptr;
    bool ownerIsHero_ = false;
    // Sheet frames: [critical][tone][digit], the hero's digits, the minus sign.
    int digits_[2][2][10] = {};
    int heroDigits_[10] = {};
    int minus_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov
