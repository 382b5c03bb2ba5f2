#pragma once
// What the record databases read of the gateway beyond its view: the player
// state record, its equipment list and the downloaded tables. The gateway
// (module_network) provides it, so the databases never reach further.

#include <string>

#include "core/gateway_view.h"
#include "platform/json/json_util.h"

namespace ov {

class RecordSource : public GatewayView {
public:
    // The player state (`data`).
    virtual const plat::Json& data() const = 0;
    virtual const plat::Json& getEquipments() const = 0;
    // The rows of a downloaded table ("json_..."); an empty list when absent.
    virtual plat::Json tableRows(const std::string& key) = 0;
};

}  // namespace ov
