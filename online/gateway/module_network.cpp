/*
 * Wires the gateway's parts together and holds the operations that span several of them. After a
 * change of the player state, initDB has to run before the records built from it are read again.
 */
#include "online/gateway/module_network.h"

#include "online/records/inventorydb.h"
#include "online/records/pcdatadb.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

// Members are built in the order of their declaration, and later parts take references to earlier
// ones. backend_ and gates_ receive the gateway before it is complete.
ModuleNetwork::ModuleNetwork(plat::Runtime& runtime, GatewayUi& ui)
    : ui_(ui),
      boxes_(runtime),
      locale_(ui, boxes_),
      player_(runtime, boxes_),
      progress_(player_),
      clock_(runtime, player_),
      session_(runtime, boxes_, ui),
      backend_(runtime, *this),
      tables_(runtime, ui, backend_, boxes_),
      cloud_(backend_, tables_, player_, progress_, locale_, ui),
      gates_(*this),
      inventory_(std::make_unique<InventoryDb>(*this)),
      pcdata_(std::make_unique<PcDataDb>(*this, *inventory_)) {}

ModuleNetwork::~ModuleNetwork() = default;

void ModuleNetwork::initDB() {
    // The inventory goes first because the hero records are built on it.
    inventory_->initialize();
    Json& state = player_.data();
    if (!state["chars"].is_object()) state["chars"] = Json::object();
    pcdata_->initialize(state["chars"]);
}

void ModuleNetwork::setAssetInfo(CurrencyBar* bar) {
    assetInfo_ = bar;
    ui_.setPopupAssetInfo(bar);
}

void ModuleNetwork::refreshAssetInfo() {
    if (assetInfo_) assetInfo_->refresh();
}

// An unchanged mark runs the callback at once; otherwise it waits for a successful reply.
void ModuleNetwork::setIfShowedEvent(const plat::Owner& owner, int id, bool value, Action callback) {
    if (!player_.markShowedEvent(id, value)) {
        if (callback) callback();
        return;
    }
    cloud_.refreshIfShowedEvent(owner, [callback](const Json&) {
        if (callback) callback();
    });
}

}  // namespace ov
