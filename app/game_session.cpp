#include "app/game_session.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/main.h"
#include "online/devicekey.h"
#include "platform/runtime/runtime.h"

namespace ov {

GameSession::GameSession(plat::Runtime& runtime)
    : runtime_(runtime),
      ui_(runtime),
      network_(runtime, ui_),
      startupGateway_(network_, runtime.settings()),
      startupSystem_(runtime, [&runtime] {
          // The UI kit's popup and busy overlay take this place once they exist.
          runtime.recorder().record("startup", "live popup and comm");
      }) {
    globals().resourceDirectory = runtime.device().documentsDirectory();
    globals().reStart = [&runtime] {
        runtime.scenes().removeHidden();
        runtime.scenes().gotoScene(kFirstScene);
    };
    setGateway(&network_);
    network_.initialize();
    network_.setLanguage(kLanguageEnglish);
    network_.setServerLocation(kServerAsia);
    bool simulator = runtime.device().isSimulator() || runtime.settings().flag("simulator");
    installStartupServices(&startupGateway_, &startupSystem_, formDeviceKey(runtime.device(), simulator));
}

GameSession::~GameSession() {
    // Scenes still alive may hold the chain's objects: they go first.
    runtime_.scenes().removeHidden();
    uninstallStartupServices();
    setGateway(nullptr);
    globals().reStart = [] {};
}

}  // namespace ov
