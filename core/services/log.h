#pragma once
// The remote log: one JSON record per event, posted fire-and-forget to the
// hosted log service (settings "remoteLog.endpoint" and "remoteLog.token"). Nothing is
// retried, stored or waited for.

#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class GatewayView;
struct Globals;

namespace remotelog {

// What the added fields are read from: the device, settings and HTTP client
// of the runtime, the server set of the shared record, and the player (none
// while the gateway is not built yet).
struct LogSources {
    plat::Runtime& runtime;
    const Globals& state;
    const GatewayView* player = nullptr;
};

// Adds deviceMetaData, metaData and assets to the record and posts it. A
// record that is not an object is printed and dropped.
void log(const LogSources& sources, plat::Json record);

// The record as it is sent: the caller's fields (store receipts and coupon
// numbers removed, stage ids as text) plus the three added fields.
plat::Json buildRecord(const LogSources& sources, plat::Json record);

}  // namespace remotelog
}  // namespace ov
