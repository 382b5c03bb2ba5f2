#include "screens/common/hubcharinfo.h"

#include "platform/runtime/runtime.h"
#include "screens/options/settingoptions.h"

namespace ov {

namespace {

// The options window laid over the whole stage.
class SettingOptionsWindow : public OptionsWindow {
public:
    SettingOptionsWindow(plat::Runtime& runtime, ModuleNetwork& network)
        : runtime_(runtime),
          window_(runtime, network) {}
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

HubCharInfo::HubCharInfo(plat::Runtime& runtime, ModuleNetwork& network)
    : detail::HubGatewayHolder(network),
      charInfo(runtime, hubGateway,
               [&runtime, &network] { return std::make_unique<SettingOptionsWindow>(runtime, network); }) {}

}  // namespace ov
