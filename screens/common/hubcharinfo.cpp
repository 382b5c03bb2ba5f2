/*
 * Adapts the SettingOptions window to the OptionsWindow interface the character info bar expects,
 * and gives the bar a factory that makes one on demand.
 */
#include "screens/common/hubcharinfo.h"

#include "platform/runtime/runtime.h"
#include "screens/options/settingoptions.h"

namespace ov {

namespace {

// The options window laid over the whole stage.
class SettingOptionsWindow : public OptionsWindow {
public:
    SettingOptionsWindow(GameContext& context, ModuleNetwork& network)
        : runtime_(context.runtime()),
          window_(context, network) {}
    // Goes straight onto the stage rather than into the bar's own group, once the window is
    // initialised.
    void initialize() override {
        window_.initialize();
        runtime_.stage().insert(window_.display_obj());
    }
    void show() override { window_.show(); }
    void refresh() override { window_.refresh(); }
    void removeAll() override { window_.removeAll(); }

private:
    plat::Runtime& runtime_;
    SettingOptions window_;
};

}  // namespace

// The factory keeps references to context and network, so both must outlive the bar.
HubCharInfo::HubCharInfo(GameContext& context, ModuleNetwork& network)
    : detail::HubGatewayHolder(network),
      charInfo(context, hubGateway,
               [&context, &network] { return std::make_unique<SettingOptionsWindow>(context, network); }) {}

}  // namespace ov
