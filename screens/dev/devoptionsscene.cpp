/*
 * Opens the options window over a plain backdrop and presses the music switch once it is shown.
 * The window is inserted after the backdrop so that it draws on top.
 */
#include "screens/dev/devoptionsscene.h"

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"

namespace ov {

void DevOptionsScene::create(const plat::Json&) {
    plat::Runtime& runtime = context_.runtime();
    // Entered directly, before any start-up has pointed it at the packs.
    if (context_.state().resourceDirectory.empty())
        context_.state().resourceDirectory = runtime.device().documentsDirectory();
    auto* network = dynamic_cast<ModuleNetwork*>(&context_.gateway());
    // The cast gives null for any other kind of gateway; the check stops here, before the pointer
    // is dereferenced below.
    plat::check(network != nullptr, "dev.options needs module_network");
    auto backdrop = std::make_shared<plat::Rect>(plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    backdrop->setPosition(plat::Runtime::kContentWidth / 2, plat::Runtime::kContentHeight / 2);
    backdrop->setFillColor(plat::Color::rgb255(40, 60, 80));
    view().insert(backdrop);
    window_ = std::make_unique<SettingOptions>(context_, *network);
    window_->initialize();
    view().insert(window_->display_obj());
}

void DevOptionsScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    window_->show();
    // Pressed after show(), so the change lands on the record the open window displays.
    window_->press({"BGM", false, nullptr});
}

void DevOptionsScene::destroy() {
    // The window exists only after create(), so destroying earlier does nothing.
    if (!window_) return;
    window_->stop();
    window_->removeAll();
}

}  // namespace ov
