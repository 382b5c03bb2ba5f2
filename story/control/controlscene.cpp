/*
 * Hosts the part of a cut-scene in which the player walks. When the scene has appeared, it plays
 * the setting script to build the stage, hands the resulting background and hero to the walker,
 * and then loads the talks. Walker and interface hold bare pointers to each other, so teardown
 * ends both together with the module when the scene starts to hide.
 */
#include "story/control/controlscene.h"

#include "core/services/ga.h"
#include "platform/app/error.h"
#include "story/cutscene/eventscene.h"

namespace ov {

namespace {

std::string requiredKey(const plat::Json& params, const char* key) {
    const plat::Json* value = plat::field(params, key);
    plat::check(value && value->is_string(), std::string("the walkable part needs ") + key);
    return value->get<std::string>();
}

double limit(const plat::Json& params, const char* key) {
    std::optional<double> value = plat::readNumber(params.value(key, plat::Json()));
    plat::check(value.has_value(), std::string("the walkable part needs ") + key);
    return *value;
}

}  // namespace

void ControlScene::create(const plat::Json&) {
    mask_.initialize();
    view().insert(mask_.display_obj());
}

void ControlScene::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    const plat::Json id = params.value("sceneId", plat::Json());
    // The script names are read before anything is built, so a missing one raises while no stage
    // exists yet.
    const std::string setting = requiredKey(params, "setting");
    const std::string events = requiredKey(params, "events");
    const std::string nextScene = requiredKey(params, "nextScene");
    std::optional<std::string> returnScene;
    if (const plat::Json* r = plat::field(params, "returnScene"); r && r->is_string())
        returnScene = r->get<std::string>();
    const plat::Json returnOptions = params.value("returnSceneOptions", plat::Json());

    ui_ = std::make_unique<eventsceneui>(context_);
    walker_ = std::make_unique<eventcommand>(services_.runtime);
    module_ = std::make_unique<EventModule>(context_, services_);
    module_->setControlMode([walker = walker_.get()] { walker->triggerOn(plat::Json("key")); });
    // showScene puts the stage and the mask into the scene's group, so setMask has to come before
    // it. It also plays the script from its first record, which is why the tagged objects can be
    // looked up directly afterwards.
    module_->setMask(&mask_, viewPtr());
    // The stage's module knows no return scene; the walker hands it to the next script.
    module_->showScene(id, setting, std::nullopt, std::nullopt);
    context_.ga().enterScene(eventScenePath(id, setting));

    EventObject& bg = module_->getObjByTag("bg");
    EventObject& pc = module_->getObjByTag("pc");
    plat::check(bg.kind == EventObjectKind::Parallax && pc.kind == EventObjectKind::Pc,
                "the walkable part needs a background \"bg\" and the hero \"pc\"");
    ui_->initialize(*module_->layers(), *walker_);
    // Must precede the setEvent calls below, because initialize clears the walker's talks and
    // triggers.
    walker_->initialize(bg.parallax, pc.pc, ui_.get(), returnScene, returnOptions, module_->sceneId());
    walker_->setLimit(limit(params, "left"), limit(params, "right"));

    const EventScriptTable table = EventScriptTable::load(services_.storyDirectory, services_.gateway.getLanguage());
    std::optional<std::string> text = table.script(events);
    plat::check(text.has_value(), "no talk events " + events + " in this language");
    for (controlEvent& event : decodeControlEvents(*text)) walker_->setEvent(std::move(event));
    walker_->setNextScene(nextScene);
}

void ControlScene::teardown() {
    // The walker goes first, since its step timer moves the hero and background that belong to the
    // stage. The checks let this run twice, on hide and again on destroy, and after a show that
    // raised halfway.
    if (walker_) walker_->removeAll();
    if (ui_ && ui_->uiinitialized()) ui_->removeAll();
    if (module_) module_->removeAll();
    walker_.reset();
    ui_.reset();
    module_.reset();
}

void ControlScene::hide(plat::ScenePhase phase) {
    if (phase == plat::ScenePhase::Will) teardown();
}

void ControlScene::destroy() {
    teardown();
    // The mask is made once in create and outlasts each show, so it is removed here and not in
    // teardown.
    mask_.removeAll();
}

}  // namespace ov
