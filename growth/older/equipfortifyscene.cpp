/*
 * Builds the older fortify screen and joins its parts: a touched bag icon is handed to the left
 * panel, and both work on the same store. create builds and inserts the parts, show starts them,
 * and destroy takes them down, so show needs create to have come first.
 */
#include "growth/older/equipfortifyscene.h"

#include "core/console.h"
#include "growth/items/description.h"
#include "growth/older/fortifyleft.h"
#include "growth/older/olderbag.h"
#include "growth/older/oldersuccesspopup.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// The item store was never built: no items, no stones, and a fortify that
// nothing answers (an outcome is the backend's to decide).
class NoItemStore : public FortifyStore {
public:
    plat::Json items() override { return plat::Json::array(); }
    // The callback is dropped unrun, so a FortifyLeft waiting on it stays pending.
    void fortifyItem(const std::string& base, const std::optional<std::string>&, std::function<void(bool)>) override {
        consolePrint("no item store answers fortifyItem for " + base);
    }
    plat::Json getAssetConsumeItems() override { return {{"fortifyGem", 0}}; }
};

}  // namespace

EquipFortifyScene::EquipFortifyScene(GameContext& context, ModuleNetwork& network, std::unique_ptr<FortifyStore> store,
                                     std::unique_ptr<FortifySuccessView> successPopup)
    : context_(context),
      network_(network),
      store_(store ? std::move(store) : std::make_unique<NoItemStore>()),
      successPopup_(successPopup ? std::move(successPopup) : std::make_unique<OlderSuccessPopup>(context_)) {}

EquipFortifyScene::~EquipFortifyScene() = default;

void EquipFortifyScene::create(const plat::Json&) {
    bag_ = std::make_shared<OlderBag>(context_, *store_);
    description_ = std::make_shared<Description>(context_);
    // successPopup_ passes to the panel here and is null afterwards.
    left_ = std::make_shared<FortifyLeft>(context_, network_, *store_, std::move(successPopup_),
                                          FortifyLevelTable::load(context_.runtime().device()));
    frontMask_ = std::make_unique<FrontMask>();
    bag_->initialize();
    // A plain pointer keeps the bag from holding the panel alive; the bag must therefore not call
    // it once left_ is gone.
    bag_->setOnSelectIcon([left = left_.get()](const plat::Json& item) { left->onSelectIcon(item); });
    view().insert(bag_->display_obj());
    description_->initialize();
    view().insert(description_->display_obj());
    left_->initialize(*bag_);
    view().insert(left_->display_obj());
    frontMask_->initialize();
    view().insert(frontMask_->display_obj());
}

void EquipFortifyScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    bag_->run();
    left_->run();
}

void EquipFortifyScene::destroy() {
    // frontMask_ doubles as the mark that create has run, so a destroy before it or a second one
    // does nothing. The parts are all taken down before the first is released, since panel and bag
    // refer to each other.
    if (!frontMask_) return;
    frontMask_->removeAll();
    bag_->removeAll();
    left_->removeAll();
    description_->removeAll();
    frontMask_.reset();
    bag_.reset();
    left_.reset();
    description_.reset();
}

}  // namespace ov
