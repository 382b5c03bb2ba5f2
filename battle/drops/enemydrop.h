#pragma once
// enemydrop: one pooled drop (a gold coin, an equipment box or an evolution
// stone). It pops out of an enemy, falls to a ground line near the bottom,
// rides left with the scenery and, when the hero touches it, flashes, shows
// the gold it gave and goes back to the pool.

#include <memory>
#include <string>

#include "battle/contract/battle_ports.h"
#include "battle/contract/contact_roles.h"
#include "core/scenery/imagesheetloader.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/playscenebase.h"
#include "core/scenery/stagefigure.h"
#include "platform/app/app.h"
#include "platform/app/life_token.h"
#include "platform/app/random.h"
#include "platform/app/tween.h"

namespace plat {
class PhysicsWorld;
}

namespace ov {

// What every drop reads once: the equipment grades and the draws.
// A drop's flight: none before its first drop; it keeps its last state once freed.
enum class DropState { none, dropping, onGround };

struct DropServices {
    GameContext& context;
    plat::App& app;
    plat::Random& random;
    // The rows of "json_equipbaseinfo".
    const plat::Json& equipRows;
    plat::PhysicsWorld* physics;
    // Where the packs' gold-amount font is.
    std::string artDirectory;
};

class enemydrop : public playscenebase,
                  public StageFigure,
                  public DropPickup,
                  public std::enable_shared_from_this<enemydrop> {
public:
    static constexpr double kParked = 3000;
    static constexpr double kGroundTop = 480;
    static constexpr double kRiseAboveSource = 20;
    static constexpr double kGetEffectMs = 500;
    static constexpr double kFreeAfterPickupMs = 900;
    static constexpr double kGemSoundAbove = 1000;
    static constexpr const char* kTweenTag = "enemydrop";
    static constexpr const char* kFontName = "text_takegold";

    explicit enemydrop(DropServices& services);
    ~enemydrop() override;

    void initialize(layerSetter& layers);
    void drop(const SpineLoader& source, DropKind kind, const plat::Json& value);
    void gotDown();
    void goneLeft() { dispose(); }
    void gotByPc() override;
    // A picked-up coin holds nothing more: a second touch credits nothing.
    double amount() const override { return type_ == DropKind::gold && !pickedUp_ ? amountValue_ : 0; }
    void refreshSpeed();
    void dispose() override;
    void removeAll() override;

    DropState state() const { return state_; }
    // Set by the last drop; meaningless while the drop is free.
    DropKind type() const { return type_; }
    double amountValue() const { return amountValue_; }
    const std::string& itemNo() const { return itemNo_; }
    int grade() const { return grade_; }
    bool inUse() const { return inUse_; }

    const std::shared_ptr<imagesheetloader>& image() const { return image_; }
    const std::shared_ptr<plat::Group>& goldGroup() const { return goldGroup_; }
    const std::shared_ptr<plat::DisplayObject>& goldText() const { return goldText_; }
    const std::string& frame() const { return frame_; }

    // The frame of a gold amount, by band; nothing outside the bands.
    static std::optional<std::string> goldFrame(double amount);
    // The box frame of an equipment grade.
    static std::string boxFrame(int grade);

private:
    void setFrame(const std::string& frame);
    void setGoldText(const std::string& text);
    double goldTextWidth() const;
    int gradeOf(const plat::Json& entry) const;
    void later(double ms, std::function<void(enemydrop&)> fn);

    DropServices& services_;
    layerSetter* layers_ = nullptr;
    std::shared_ptr<imagesheetloader> image_;
    std::shared_ptr<plat::Group> goldGroup_;
    std::shared_ptr<plat::Sprite> plusImg_, goldImg_;
    std::shared_ptr<plat::DisplayObject> goldText_;
    std::string frame_;
    DropState state_ = DropState::none;
    DropKind type_ = DropKind::gold;
    std::string itemNo_;
    double amountValue_ = 0;
    int grade_ = 0;
    bool inUse_ = false;
    bool pickedUp_ = false;
    plat::TimerBag own_;
    plat::TweenHandle pop_, rise_;
    plat::LifeToken alive_;
};

}  // namespace ov
