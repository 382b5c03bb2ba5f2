/*
 * Holds one process-wide pointer to a gateway it does not own; gateway() raises while that pointer
 * is null.
 */
#include "core/gateway_view.h"

#include "platform/app/error.h"

namespace ov {

namespace {
GatewayView* installed = nullptr;
}

GatewayView& gateway() {
    if (!installed) plat::raise("no gateway installed");
    return *installed;
}

bool hasGateway() { return installed != nullptr; }

void setGateway(GatewayView* gateway) { installed = gateway; }

}  // namespace ov
