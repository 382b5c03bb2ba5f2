#pragma once
// serverreset: the settings window's popup for changing the text language
// and the server location after the first start. A real change is stored and
// the game restarts from the first scene; a language change also forgets the
// installed packs, which exist per language.

#include <array>
#include <memory>
#include <optional>

#include "core/ui/uibase.h"
#include "online/popups/popup_parts.h"
#include "online/popups/service_ports.h"

namespace ov {

class ServerReset : public UIBase {
public:
    struct ChoiceButton {
        int tag = 0;
        std::shared_ptr<plat::Sprite> normal, pressed;  // `default` and `over`
        std::shared_ptr<plat::Text> text;
    };

    ServerReset(GameContext& context, ServiceGateway& network, GatewayUi& ui);

    // Builds the popup hidden; the settings window places display_obj in its own.
    void initialize(UIBase* settingOptions);
    void show() override;
    void refresh();

    // The controls.
    void pick(int tag);
    void start();
    void close() { off(); }

    std::optional<int> targetLng() const { return targetLng_; }
    std::optional<int> targetLocation() const { return targetLocation_; }
    bool startEnabled() const { return startButton_ && startButton_->isVisible(); }
    const std::array<ChoiceButton, 4>& buttons() const { return buttons_; }
    const plat::Text& currentChoice() const { return *currentText_; }

private:
    using UIBase::initialize;

    ServiceGateway& network_;
    GatewayUi& ui_;
    UIBase* settingOptions_ = nullptr;
    std::optional<int> targetLng_, targetLocation_;
    std::array<ChoiceButton, 4> buttons_;
    std::shared_ptr<plat::Button> startButton_;
    std::shared_ptr<plat::Sprite> startDisabled_;
    std::shared_ptr<plat::Text> currentText_;
};

}  // namespace ov
