/*
 * Holds the adapter calls that do more than pass their arguments on: a two-step reset, a status
 * conversion and a lookup that must not throw.
 */
#include "online/popups/network_services.h"

#include "online/records/inventorydb.h"
#include "platform/app/error.h"

namespace ov {

void NetworkServices::clearResourceVersion() {
    network_.boxes().clearResourceVersion();
    // Saving comes second so that the stored box already lacks the version.
    network_.boxes().saveResourceBox();
}

void NetworkServices::updateUser(const std::string& userId, const plat::Json& fields, std::function<void(long)> done) {
    network_.backend().rest().updateUser(alive_, userId, fields,
                                         [done = std::move(done)](const plat::RestReply& reply) {
                                             if (done) done(reply.networkError ? 0 : reply.httpStatusCode);
                                         });
}

// A ScriptError from the lookup, a row that is no object, a missing field and an unreadable number
// all come out as nothing.
std::optional<int> NetworkServices::equipSlotOf(int itemNo) const {
    try {
        const plat::Json& info = network_.inventory().getItemInfoByNo(itemNo);
        auto slot = plat::readNumber(info.is_object() && info.contains("equipSlot") ? info["equipSlot"] : plat::Json());
        return slot ? std::optional<int>(static_cast<int>(*slot)) : std::nullopt;
    } catch (const plat::ScriptError&) {
        return std::nullopt;
    }
}

}  // namespace ov
