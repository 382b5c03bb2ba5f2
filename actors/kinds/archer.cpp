/*
 * Plays an enemy's visit as a chain of tweens, timers and animation ends. show flies the body and
 * its separate wing image in; arrival calls attack, which starts the shot timer, and the first
 * attack animation to end normally schedules goOut, whose tween ends in dispose. The arrow picture
 * is for show, while an invisible physics rectangle flying beside it carries the harm. Callbacks
 * hold weak pointers and check them, and the six tween handles are cancelled together whenever the
 * visit is reset or ended.
 */
#include "actors/kinds/archer.h"

#include "core/scenery/imagesheetloader.h"
#include "platform/app/error.h"
#include "platform/physics/physics_world.h"

namespace ov {

namespace {

std::shared_ptr<imagesheetloader> partImage(GameContext& context, const enemySkin& skin, const std::string& key,
                                            double scale) {
    const enemySkinPart* part = skin.part(key);
    plat::check(part != nullptr, "enemy skin " + skin.name + ": the archer needs " + key);
    // A copy, so the scale set here does not alter the shared skin entry.
    ImageSheetOptions options = part->sheet;
    options.scale = scale;
    auto image = std::make_shared<imagesheetloader>(context);
    image->load(options);
    return image;
}

}  // namespace

std::string_view stateName(ArcherState state) {
    // Indexed by the enum's value, so the names must stay in the order of ArcherState; none gives
    // an empty name.
    static constexpr std::string_view names[] = {"", "comeIn", "attack", "run", "goOut", "dead"};
    return names[static_cast<int>(state)];
}

Archer::~Archer() = default;

void Archer::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    EnemyCharacter::initialize(layerSetter, enemyRecord, skinEntry);
    wingAdj_ = skinEntry.part("wing") ? skinEntry.part("wing")->adj : plat::Point{0, 0};
    arrowAdj_ = skinEntry.part("arrow") ? skinEntry.part("arrow")->adj : plat::Point{0, 0};
    wing_ = partImage(context(), skinEntry, "wing", profile().recordScale);
    // The arrow is enlarged on top of the record's scale: 0.8 gives 1.25 * 0.8 = 1. The flash
    // below uses the same skin part without that factor.
    arrow_ = partImage(context(), skinEntry, "arrow", kArrowScale * profile().recordScale);
    effect_ = partImage(context(), skinEntry, "arrow", profile().recordScale);
    for (const auto& part : {wing_, arrow_, effect_}) removes.push_back(part);
    placeInLayer(wing_->display_obj(), "enemy_back");
    placeInLayer(arrow_->display_obj(), "enemy_front");
    placeInLayer(effect_->display_obj(), "enemy_front");
    arrow_->hide();
    effect_->hide();
    wing_->setPosition(initX_ + wingAdj_.x, profile().center + wingAdj_.y);
    arrow_->setPosition(initX_ + arrowAdj_.x, profile().center + arrowAdj_.y);

    arrowPhysics_ = std::make_shared<plat::Rect>(kSensorWidth, kSensorHeight);
    arrowPhysics_->setVisible(false);
    // A weak owner, since the archer itself holds the rectangle and a strong link back would keep
    // both alive.
    arrowPhysics_->setOwner(weak_from_this());
    arrowPhysics_->props()["cType"] = "ENEMYATTACK";
    placeInLayer(arrowPhysics_, "enemy_front");
    auto* physics = services().physics;
    plat::check(physics != nullptr, "physics is not started");
    plat::BodyDef def;
    def.type = plat::BodyType::Dynamic;
    def.sensor = true;
    // Corners around the rectangle's centre: a 10 by 5 sensor spans -5 to 5 across and -2.5 to 2.5
    // down.
    def.polygon = {-kSensorWidth / 2, -kSensorHeight / 2, kSensorWidth / 2,  -kSensorHeight / 2,
                   kSensorWidth / 2,  kSensorHeight / 2,  -kSensorWidth / 2, kSensorHeight / 2};
    physics->addBody(arrowPhysics_, def);
}

// Ignores the line passed in and uses the default ground. Old flights are cancelled first, or they
// would go on moving the parts after they are put back at the start.
void Archer::setInit(std::optional<double>) {
    cancelFlights();
    EnemyCharacter::setInit(kDefaultGround);
    image()->setPosition(initX_, profile().center);
    wing_->setPosition(initX_ + wingAdj_.x, profile().center + wingAdj_.y);
    arrow_->setPosition(initX_ + arrowAdj_.x, profile().center + arrowAdj_.y);
    parkSensor();
    setAlive(true);
    goOutScheduled_ = false;
    state_ = ArcherState::comeIn;
}

// Leaves the part as it is when the skin has no such part or action.
void Archer::playPart(imagesheetloader& part, const std::string& partName, const std::string& action) {
    const enemySkinPart* description = skin()->part(partName);
    const ImageSequenceOptions* sequence = description ? description->action(action) : nullptr;
    if (!sequence) return;
    part.setSequence(*sequence);
    part.play();
}

void Archer::show() {
    playAction("run");
    wing_->show();
    playPart(*wing_, "wing", "run");
    transition();
}

void Archer::transition() {
    std::weak_ptr<Character> weak = weak_from_this();
    plat::TweenParams params;
    params.values[plat::TweenProperty::X] = showPos_;
    params.time = showTime_;
    params.tag = "archer";
    params.onComplete = [weak] {
        if (auto self = std::static_pointer_cast<Archer>(weak.lock())) self->attack();
    };
    flyIn_ = image()->transitionTo(params);
    // The wing flies its own tween with the same time, its target shifted by its offset: an offset
    // of 20 ends at 820 beside the body's 800. Its completion callback is cleared so that arrival
    // starts one attack, not two.
    params.values[plat::TweenProperty::X] = showPos_ + wingAdj_.x;
    params.onComplete = nullptr;
    wingFlyIn_ = wing_->transitionTo(std::move(params));
}

void Archer::attack(const AttackKey& key) {
    EnemyCharacter::attack(key);
    if (!alive()) return;
    // A new cycle shoots in place of the last one's pending shot (the named
    // timer is replaced), but it never puts off the visit's go-out: an archer
    // whose arrows keep finding the hero would otherwise never leave.
    state_ = goOut_.isActive() ? ArcherState::goOut : ArcherState::attack;
    playAction("attack");
    wing_->show();
    playPart(*wing_, "wing", "attack");
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        auto self = std::static_pointer_cast<Archer>(weak.lock());
        if (!self || !self->alive()) return;
        self->playAction("run");
        self->playPart(*self->wing_, "wing", "run");
        // An attack begun during the go-out ends here, keeping the goOut state and the flight
        // under way.
        if (self->goOut_.isActive()) return;
        self->state_ = ArcherState::run;
        // Later attack cycles in the same visit stop here, so repeated touches do not restart the
        // go-out delay.
        if (self->goOutScheduled_) return;
        self->goOutScheduled_ = true;
        self->startTimer("goOutTimer", kGoOutDelayMs, [raw = self.get()] { raw->goOut(); });
    });
    startTimer("shootTimer", kShootDelayMs, [this] { shoot(); });
}

// Fires from wherever the body is now. With the body at x 800 the flash shows at 770, the arrow
// picture goes from 520 to 400 and the sensor from 770 to 0, both in 500 ms; kArrowTravel counts
// from the body, not from the arrow's start.
void Archer::shoot() {
    const auto at = image()->getPosition();
    plat::TweenService& tweens = services().app.tweens();

    effect_->setPosition(at.x + kFlashOffsetX, at.y);
    playPart(*effect_, "arrow", "shootEffect");
    effect_->show();
    // Weak, because the image stores this callback and a strong pointer would make it own itself.
    std::weak_ptr<imagesheetloader> flash = effect_;
    effect_->setFuncOnEnd([flash] {
        if (auto part = flash.lock()) part->hide();
    });

    // A shot still in flight is dropped first, or two tweens would pull the one arrow image.
    tweens.cancel(arrowFlight_);
    arrow_->setPosition(at.x + kArrowOffsetX, at.y + kArrowOffsetY);
    playPart(*arrow_, "arrow", "shoot");
    arrow_->show();
    std::weak_ptr<imagesheetloader> picture = arrow_;
    arrow_->setFuncOnEnd([picture] {
        if (auto part = picture.lock()) part->hide();
    });
    plat::TweenParams flight;
    flight.values[plat::TweenProperty::X] = at.x + kArrowTravel;
    flight.time = kArrowMs;
    flight.easing = plat::Easing::OutQuad;
    flight.tag = "archer";
    arrowFlight_ = arrow_->transitionTo(flight);

    // The sensor, not the picture, hurts the hero.
    tweens.cancel(sensorFlight_);
    arrowPhysics_->setPosition(at.x + kFlashOffsetX, at.y);
    flight.values[plat::TweenProperty::X] = kSensorEndX;
    std::weak_ptr<plat::Rect> sensor = arrowPhysics_;
    // A spent sensor is moved far off the field, so it does not linger at x 0 where it could touch
    // the hero.
    flight.onComplete = [sensor] {
        if (auto body = sensor.lock()) body->setX(kSensorParkedX);
    };
    sensorFlight_ = tweens.to(scope(), arrowPhysics_, std::move(flight));
}

void Archer::goOut() {
    if (goOut_.isActive()) return;
    state_ = ArcherState::goOut;
    const auto at = image()->getPosition();
    const auto wingAt = wing_->getPosition();
    plat::TweenParams params;
    params.values[plat::TweenProperty::X] = initX_;
    // The rise is relative to the present height: a body at y 300 leaves towards y 100. The wing
    // below rises from its own height and so keeps its offset.
    params.values[plat::TweenProperty::Y] = at.y - kGoOutRise;
    params.time = kGoOutMs;
    params.tag = "goOut";
    std::weak_ptr<Character> weak = weak_from_this();
    // Back at its start, off the field: it leaves like any enemy that got away.
    params.onComplete = [weak] {
        if (auto self = std::static_pointer_cast<Archer>(weak.lock())) self->dispose();
    };
    goOut_ = image()->transitionTo(params);
    params.values[plat::TweenProperty::X] = initX_ + wingAdj_.x;
    params.values[plat::TweenProperty::Y] = wingAt.y - kGoOutRise;
    params.onComplete = nullptr;
    wingGoOut_ = wing_->transitionTo(std::move(params));
}

// Damage is applied by baseHit, which reports death. Hits while flying in or attacking still count
// but show no flinch, so the attack animation runs to its end; a dead archer takes the hit without
// effect.
bool Archer::hit(const combatResult& result) {
    if (state_ == ArcherState::dead) return true;
    if (baseHit(result)) {
        die();
        return true;
    }
    if (state_ != ArcherState::goOut && state_ != ArcherState::run) return true;
    playAction("hit");
    wing_->hide();
    plat::TweenService& tweens = services().app.tweens();
    // The flight out stands still during the flinch and goes on from the same spot when the hit
    // animation ends.
    tweens.pause(goOut_);
    tweens.pause(wingGoOut_);
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        auto self = std::static_pointer_cast<Archer>(weak.lock());
        if (!self || !self->alive()) return;
        self->playAction("run");
        self->wing_->show();
        self->playPart(*self->wing_, "wing", "run");
        plat::TweenService& service = self->services().app.tweens();
        service.resume(self->goOut_);
        service.resume(self->wingGoOut_);
    });
    return true;
}

// Marks the archer dead before the animation plays, so that callbacks testing alive() do nothing.
// The body stays visible until the die animation ends and disposes it; the flights stop and the
// sensor is parked at once, so an arrow on its way no longer hurts.
void Archer::die() {
    EnemyCharacter::die();
    state_ = ArcherState::dead;
    setAlive(false);
    playAction("die");
    wing_->hide();
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([weak] {
        auto self = std::static_pointer_cast<Archer>(weak.lock());
        if (!self) return;
        self->image()->hide();
        self->dispose();
    });
    cancelFlights();
    parkSensor();
}

void Archer::cancelFlights() {
    plat::TweenService& tweens = services().app.tweens();
    // Pointers, so that cancel works on the members themselves; a new tween handle belongs in this
    // list.
    for (auto* handle : {&flyIn_, &wingFlyIn_, &goOut_, &wingGoOut_, &arrowFlight_, &sensorFlight_}) {
        tweens.cancel(*handle);
    }
}

void Archer::parkSensor() {
    // Cancelled before the move, or the running flight would drag the sensor back. The null test
    // covers a call after removeAll has released it.
    services().app.tweens().cancel(sensorFlight_);
    if (arrowPhysics_) arrowPhysics_->setPosition(kSensorParkedX, profile().center);
}

// Reached from the end of the go-out and from the end of the die animation.
void Archer::dispose() {
    cancelFlights();
    EnemyCharacter::dispose();
    wing_->hide();
    arrow_->hide();
    effect_->hide();
    parkSensor();
}

void Archer::removeAll() {
    cancelFlights();
    // The sensor was not put in removes with the three images, so it is taken off the display
    // here.
    if (arrowPhysics_) arrowPhysics_->removeSelf();
    arrowPhysics_.reset();
    EnemyCharacter::removeAll();
    wing_.reset();
    arrow_.reset();
    effect_.reset();
}

}  // namespace ov
