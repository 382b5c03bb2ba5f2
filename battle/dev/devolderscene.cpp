#include "battle/dev/devolderscene.h"

#include "actors/heroes/heroregistry.h"
#include "core/scenery/positionupdater.h"
#include "core/ui/uibase.h"

namespace ov {

namespace {

class SampleHeroData : public HeroData {
public:
    // The hero number is ignored, so any hero gets this one record.
    plat::Json finalData(int) override {
        return {
            {"level", 12},    {"hp", 800},       {"mp", 120}, {"normalAttackMinDmg", 100}, {"normalAttackMaxDmg", 150},
            {"hpRecover", 0}, {"hyperCharge", 0}};
    }
    plat::Json equips(int) override { return plat::Json::object(); }
    plat::Json tableRows(const std::string&) override { return plat::Json::array(); }
    int language() override { return 2; }
};

struct English : LanguageSource {
    int getLanguage() const override { return 2; }
};

}  // namespace

// The older hero both bars expect, with fixed sample numbers.
class DevOlderScene::OlderHeroStandIn : public OlderInputHero, public OlderTopHero, public OlderPetHero {
public:
    double getCoolTime(const std::string&) const override { return 1500; }
    // With the fixed 40 MP below, skill1 at 3 could be paid 13 times; any other skill name costs
    // 1.
    double getUseMp(const std::string& skill) const override { return skill == "skill1" ? 3 : 1; }
    double getMaxHyperPoint() const override { return 90; }
    double getMp() const override { return 40; }
    bool isAttackable() const override { return true; }
    void hyper() override {}
    double getMaxHp() const override { return 800; }
    double getMaxMp() const override { return 120; }
    int getLevel() const override { return 12; }
    plat::DisplayObject& display_obj() override { return *events; }
    void wrapVelocitySetter(std::function<void(double, double)>) override {}
    std::shared_ptr<plat::Group> events = std::make_shared<plat::Group>();
};

// The older actor base the pet expects: a sprite of its skin on the ground line.
class DevOlderScene::ActorBaseStandIn : public OlderActorBase {
public:
    std::shared_ptr<plat::Sprite> construct(Character& owner, const PetSkin& skin) override {
        return std::make_shared<plat::Sprite>(loadSheet(owner.context(), skin.imageSheetAtlas, skin.imageSheet),
                                              skin.sequence);
    }
    void reset(Character&) override {}
    double groundLevel() const override { return DevOlderScene::kFootY; }
};

// heroServices_ dereferences data_ here, and members are built in the order the header declares
// them, so data_ must stay declared above heroServices_.
DevOlderScene::DevOlderScene(GameContext& context)
    : context_(context),
      runtime_(context.runtime()),
      data_(std::make_unique<SampleHeroData>()),
      actorServices_{context, runtime_.app(), runtime_.random(), placements_, runtime_.physics()},
      heroServices_{runtime_, *data_, nullptr} {}

DevOlderScene::~DevOlderScene() { destroy(); }

void DevOlderScene::create(const plat::Json&) {
    // This is a reference into the shared state, so the fallback to the documents folder is stored
    // there too. The pet below reads the same field and depends on it being filled by then.
    std::string& artFolder = context_.state().resourceDirectory;
    if (artFolder.empty()) artFolder = runtime_.device().documentsDirectory();
    layers_.initialize();
    view().insert(layers_.display_obj());
    olderHero_ = std::make_unique<OlderHeroStandIn>();
    actorBase_ = std::make_unique<ActorBaseStandIn>();

    hero_ = heroClassTable(20001, actorServices_, heroServices_);
    hero_->initialize(nullptr, nullptr);
    layers_.setObj(hero_->display_obj(), "pc");
    hero_->setInit(std::nullopt);
    hero_->figure().setPosFoot(kHeroX, kFootY);
    hero_->figure().standRight();

    pet_ = std::make_shared<pet_toffee>(actorServices_, *actorBase_, context_.state().resourceDirectory);
    pet_->initialize(
        *olderHero_, layers_,
        {{"skinName", pet_toffee::kSkin}, {"xScale", -1}, {"yScale", 1}, {"beamSpeed", 400}, {"beamDistance", 500}});
    pet_->reset();
    pet_->run();

    state_ = std::make_unique<globalState>(context_);
    const English english;
    input_ = std::make_unique<inputui>(context_, artFolder, english, *state_);
    input_->initialize(&layers_, *olderHero_);
    input_->run();
    top_ = std::make_unique<topui>(context_, runtime_.device().resourceDirectory(), artFolder, *state_);
    top_->initialize(&layers_, *olderHero_);
    top_->run();
    top_->show(0);
    // The state is linked only now because it needs the finished input bar and the top bar's
    // display object, while both bars already needed the state to be constructed. The null places
    // are parts this scene does not have.
    state_->initialize({nullptr, input_.get(), nullptr, nullptr, nullptr, top_->display_obj(), nullptr, nullptr});
    state_->run();
    top_->setGold(12500);
    top_->buff("attackUp", true);
    top_->addExp(25);
}

// The bars were constructed on *state_, so the state is released after them, and the layers that
// hold the figures go last. Each pointer is tested because the destructor calls this again after a
// normal destroy, and may call it when create never ran.
void DevOlderScene::destroy() {
    if (pet_) pet_->removeAll();
    pet_.reset();
    if (hero_) hero_->removeAll();
    hero_.reset();
    if (top_) top_->removeAll();
    if (input_) input_->removeAll();
    if (state_) state_->removeAll();
    top_.reset();
    input_.reset();
    state_.reset();
    layers_.removeAll();
}

}  // namespace ov
