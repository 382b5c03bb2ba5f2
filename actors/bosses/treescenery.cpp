/*
 * Builds the tree's scenery once and then moves, shows and fades it for each appearance. Most
 * parts hang in one group and follow its position and visibility, but the front trunk piece lies
 * in another layer, so nearly every method handles it a second time. An appearance runs through
 * showAll, placeAway, playAll and approach to placeHome; a death runs through lightUp and fadeOut,
 * whose traces showAll and playAll clear next time.
 */
#include "actors/bosses/treescenery.h"

namespace ov {

namespace {

// Leaves loopCount at its default; build sets it to 1 for the charge, which must play just once.
plat::SpriteSequence looping(const char* name, int start, int count, double time) {
    plat::SpriteSequence s;
    s.name = name;
    s.start = start;
    s.count = count;
    s.time = time;
    return s;
}

struct AniPlace {
    const char* sequence;
    double x, y, scale;
};

// Five puddles, then the three roots at the trunk plus (340, -6), (200, 13), (14, -224).
constexpr std::array<AniPlace, 8> kAnis = {{{"puddle", 417, 409, 1},
                                            {"puddle", 606, 456, 1},
                                            {"puddle", 780, 492, 1},
                                            {"puddle", 320, 529, 1},
                                            {"puddle", 553, 555, 1},
                                            {"namu_hole", 918, 304, 1.4},
                                            {"namu_side", 778, 323, 1.4},
                                            {"namu_up", 592, 86, 1.4}}};

}  // namespace

TreeScenery::TreeScenery(GameContext& context)
    : playscenebase(context, PlaySceneSheets{"images/enemy/treeboss.png", "imageAtlases.treeboss", {}, {}}) {}

void TreeScenery::build(layerSetter& layers, plat::Random& random) {
    playscenebase::initialize();
    layers.setObj(display_obj(), "background_1");

    bgTree_ = std::make_shared<SpineLoader>(context());
    SpineOptions options;
    options.jsonFile = "images/enemy/boss_baobob_back.json";
    options.imageSheet = sheets().imageSheet;
    options.imageSheetLua = sheets().imageSheetLua;
    bgTree_->load(1, options);
    display_obj()->insert(bgTree_->display_obj());
    bgTree_->setPosition(515, 333);
    removes.push_back(bgTree_);

    trunk_ = newImage("boss_treebody01");
    trunk_->setPosition(kTrunkX, kTrunkY);
    frontBg_ = newImage("boss_treebody02");
    frontBg_->setPosition(kFrontX, kFrontY);
    // Moves the piece out of the group's layer, so from here on it needs its own position, mover,
    // hiding and removal.
    layers.setObj(frontBg_, "background_0");

    const std::vector<plat::SpriteSequence> sequences = {looping("puddle", 1, 8, 900), looping("namu_hole", 9, 6, 900),
                                                         looping("namu_side", 15, 7, 1400),
                                                         looping("namu_up", 22, 6, 1200)};
    for (std::size_t i = 0; i < kAnis.size(); ++i) {
        auto sprite = newSprite(sequences);
        sprite->setSequence(kAnis[i].sequence);
        // A random start among the eight puddle frames keeps the five puddles from rippling in
        // step. The std::string makes this a comparison of text, not of pointers.
        if (std::string(kAnis[i].sequence) == "puddle") sprite->setFrame(random.range(1, 8));
        sprite->setPosition(kAnis[i].x, kAnis[i].y);
        sprite->setScale(kAnis[i].scale, kAnis[i].scale);
        bgAnis_[i] = sprite;
    }

    // Its 900 ms equal TreeBoss::kChargeMs, so the charge ends when the laser appears.
    plat::SpriteSequence charge = looping("skill", 79, 9, 900);
    charge.loopCount = 1;
    skillEff_ = newSprite({charge});
    skillEff_->setBlendMode(plat::BlendMode::Screen);
    skillEff_->setVisible(false);

    // The movers are kept as members because stopApproach must hand the updater the same objects
    // that approach added.
    groupMover_ = std::make_shared<NodeMover>(display_obj());
    frontMover_ = std::make_shared<NodeMover>(frontBg_);
}

void TreeScenery::showAll() {
    display_obj()->setVisible(true);
    bgTree_->show();
    bgTree_->setAlpha(1);
    bgTree_->effects().white(false);
    frontBg_->setVisible(true);
    // Resets the alpha and filter left by a death on these two; the puddles and roots get the same
    // in playAll.
    for (const auto& node : {trunk_, frontBg_}) {
        node->setAlpha(1);
        node->clearFilter();
    }
}

void TreeScenery::hideAll() {
    display_obj()->setVisible(false);
    bgTree_->hide();
    frontBg_->setVisible(false);
    skillEff_->setVisible(false);
}

void TreeScenery::placeAway() {
    display_obj()->setPosition(kAwayX, 0);
    // 1300 x 1.2 + 554 = 2114. The piece has 1560 points to go at 1.2 times the speed, so at -8
    // per frame both it and the group need 162.5 frames and line up at home.
    frontBg_->setPosition(kAwayX * kFrontParallax + kFrontX, kFrontY);
    skillEff_->setPosition(kOutOfSightX, kChargeY);
}

void TreeScenery::placeHome() {
    display_obj()->setPosition(0, 0);
    frontBg_->setPosition(kFrontX, kFrontY);
}

void TreeScenery::playAll() {
    ImageSequenceOptions stand;
    stand.name = "std";
    stand.loop = true;
    bgTree_->setSequence(stand);
    bgTree_->play();
    for (auto& sprite : bgAnis_) {
        sprite->setAlpha(1);
        sprite->clearFilter();
        sprite->play();
    }
}

void TreeScenery::approach(double bgVelocity, std::function<void()> arrived) {
    PositionUpdater& updater = context().positionUpdater();
    updater.addObj(frontMover_);
    updater.setGroundLevel(*frontMover_, kFrontY);
    updater.setVelocity(frontMover_, XVelocity::of(kFrontParallax * bgVelocity), 0);
    updater.addObj(groupMover_);
    updater.setGroundLevel(*groupMover_, 0);
    updater.setVelocity(groupMover_, XVelocity::of(bgVelocity), 0);
    // One trigger is enough, since the front piece arrives with the group. It fires at group x 0,
    // where every part is in its home place.
    updater.setTrigger(*groupMover_, 0, std::move(arrived));
}

// Runs on arrival, on dispose and on removal, so it is also called when no approach is under way.
void TreeScenery::stopApproach() {
    PositionUpdater& updater = context().positionUpdater();
    updater.removeTrigger(*groupMover_);
    updater.removeObj(groupMover_);
    updater.removeObj(frontMover_);
}

void TreeScenery::lightUp(plat::TweenService& tweens, double ms) {
    ImageSequenceOptions die;
    die.name = "die";
    bgTree_->setSequence(die);
    bgTree_->play();
    bgTree_->effects().transitionBrightness(ms, 1);
    auto brighten = [&](const std::shared_ptr<plat::Sprite>& node) {
        // The filter starts at intensity 0, so the tween to 1 brightens the part gradually instead
        // of at a jump.
        node->setFilter(plat::FilterKind::Brightness, 0);
        plat::TweenParams params;
        params.values[plat::TweenProperty::FilterIntensity] = 1;
        params.time = ms;
        tweens.to(scope(), node, std::move(params));
    };
    for (auto& sprite : bgAnis_) {
        // Puddles and roots freeze on their current frame while they brighten; the background tree
        // plays its death instead.
        sprite->pause();
        brighten(sprite);
    }
    brighten(trunk_);
    brighten(frontBg_);
}

void TreeScenery::fadeOut(plat::TweenService& tweens, double ms) {
    auto fade = [&](const std::shared_ptr<plat::DisplayObject>& node) {
        plat::TweenParams params;
        params.values[plat::TweenProperty::Alpha] = 0;
        params.time = ms;
        tweens.to(scope(), node, std::move(params));
    };
    // Parts are faded one by one, and showAll and playAll later restore each part's alpha; the
    // group's own alpha is not touched.
    for (auto& sprite : bgAnis_) fade(sprite);
    fade(trunk_);
    fade(frontBg_);
    fade(bgTree_->display_obj());
}

void TreeScenery::removeAll() {
    // The movers are made at the end of build; without them stopApproach would dereference null
    // pointers.
    if (groupMover_) stopApproach();
    if (frontBg_) frontBg_->removeSelf();
    playscenebase::removeAll();
}

}  // namespace ov
