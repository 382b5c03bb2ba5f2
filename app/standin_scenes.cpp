#include "app/standin_scenes.h"

#include "battle/scene/gotoplayscene.h"
#include "battle/scene/playscene.h"
#include "core/console.h"
#include "online/gateway/module_network.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// A centred line saying which stand-in this is.
void caption(plat::Group& view, const std::string& text) {
    plat::TextOptions options;
    options.text = text;
    options.font = "NanumGothic";
    options.fontSize = 28;
    auto line = std::make_shared<plat::Text>(std::move(options));
    line->setPosition(480, 320);
    view.insert(line);
}

}  // namespace

void ResultSceneStandIn::create(const plat::Json&) { caption(view(), "Stage result (stand-in)"); }

void ResultSceneStandIn::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    runtime_.scenes().removeScene(PlayScene::kName);
    // The reply itself, or wrapped as a cut-scene hands it back.
    const plat::Json* wrapped = plat::field(params, "params");
    const plat::Json reply = wrapped && wrapped->is_object() ? *wrapped : params;
    auto number = [&reply](const char* key) {
        const plat::Json* value = plat::field(reply, key);
        return value ? plat::toText(*value) : std::string("nil");
    };
    runtime_.recorder().record("standin", "result earnedGold " + number("earnedGold") + " earnedExp " +
                                              number("earnedExp") + " charExp " + number("charExp"));
    ModuleNetwork* network = &network_;
    plat::Runtime* runtime = &runtime_;
    network_.getUser([runtime, network](const plat::Json&) {
        runtime->recorder().record("standin", "result getUser gold " + plat::numberToText(network->getGold().value_or(0)) +
                                                  " exp " + plat::toText(network->getChar().value("exp", plat::Json())));
    });
    const plat::Json* stage = plat::field(reply, "stageId");
    if (!stage || network_.getConsecutiveBattleCount() <= 0) return;
    const plat::Json stageId = *stage;
    replay_ = runtime_.app().performWithDelay(kReplayMs, [runtime, network, stageId](const plat::TimerEvent&) {
        if (network->getConsecutiveBattleCount() <= 0) return;
        network->decreaseConsecutiveBattle();
        gotoPlayScene(*runtime, *network, stageId);
    });
}

}  // namespace ov
