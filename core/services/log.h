#pragma once
// The remote log: one JSON record per event, posted fire-and-forget to the
// hosted log service (settings "remoteLog.endpoint" and "remoteLog.token"). Nothing is
// retried, stored or waited for.

#include "platform/json/json_util.h"

namespace ov::remotelog {

// Adds deviceMetaData, metaData and assets to the record and posts it. A
// record that is not an object is printed and dropped.
void log(plat::Json record);

// The record as it is sent: the caller's fields (store receipts and coupon
// numbers removed, stage ids as text) plus the three added fields.
plat::Json buildRecord(plat::Json record);

}  // namespace ov::remotelog
