/*
 * Lines up one figure for each registered hero number and replays a cut-in above them on a timer.
 * The figures take their data from a fixed sample source instead of a player's record. create()
 * builds everything and starts the clock; destroy() stops the clock before taking down what it
 * plays.
 */
#include "actors/dev/devheroesscene.h"

#include "actors/heroes/heroregistry.h"
#include "core/globals.h"

namespace ov {

namespace {

// Level-10 sample stats for every hero; no items worn.
class SampleHeroData : public HeroData {
public:
    plat::Json finalData(int) override {
        return {
            {"level", 10},    {"hp", 1000},      {"mp", 200}, {"normalAttackMinDmg", 100}, {"normalAttackMaxDmg", 150},
            {"hpRecover", 0}, {"hyperCharge", 0}};
    }
    // Empty containers of the expected kind, an object here and an array for table rows, so a
    // lookup finds no entries rather than a null value.
    plat::Json equips(int) override { return plat::Json::object(); }
    plat::Json tableRows(const std::string&) override { return plat::Json::array(); }
    int language() override { return 2; }
};

}  // namespace

// heroServices_ dereferences data_, so data_ must stay declared before it in the class.
DevHeroesScene::DevHeroesScene(GameContext& context)
    : context_(context),
      runtime_(context.runtime()),
      state_(context.state()),
      data_(std::make_unique<SampleHeroData>()),
      actorServices_{context, runtime_.app(), runtime_.random(), placements_, runtime_.physics()},
      heroServices_{runtime_, *data_, nullptr} {}

DevHeroesScene::~DevHeroesScene() = default;

void DevHeroesScene::create(const plat::Json&) {
    // Entered directly, before any start-up has pointed it at the packs.
    if (state_.resourceDirectory.empty()) state_.resourceDirectory = runtime_.device().documentsDirectory();
    layers_.initialize();
    view().insert(layers_.display_obj());
    int index = 0;
    for (int charNo : kHeroNumbers) {
        auto figure = heroClassTable(charNo, actorServices_, heroServices_);
        figure->initialize(nullptr, nullptr);
        layers_.setObj(figure->display_obj(), "pc");
        figure->setInit(std::nullopt);
        // Spacing is 230 from 130, which puts the first four figures at x 130, 360, 590 and 820.
        figure->figure().setPosFoot(figureX(index++), kFootY);
        figure->figure().standRight();
        figures_.push_back(figure);
    }
    cutIn_ = std::make_shared<cutin>(context_);
    cutIn_->initialize(&layers_, 20001);
    // Plays at 3400 ms, then at 7400, 11400 and so on. The repeating timer replaces the first in
    // cutInTimer_, so one cancel in destroy() stops whichever is pending.
    cutInTimer_ = runtime_.app().performWithDelay(scope_, kFirstCutInMs, [this](const plat::TimerEvent& e) {
        cutIn_->run([] {});
        if (e.count == 1) {
            cutInTimer_ = runtime_.app().performWithDelay(
                scope_, kCutInEveryMs, [this](const plat::TimerEvent&) { cutIn_->run([] {}); }, 0);
        }
    });
}

void DevHeroesScene::destroy() {
    cutInTimer_.cancel();
    if (cutIn_) cutIn_->removeAll();
    for (auto& figure : figures_) figure->removeAll();
    figures_.clear();
    layers_.removeAll();
}

}  // namespace ov
