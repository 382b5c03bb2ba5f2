/*
 * Brings the stored data tables up to date with the backend's list. refresh asks for the list,
 * storeTables keeps plain values and starts a download for each stale table, and each finished
 * download reports to completeRefresh. A shared Refresh record ties these asynchronous steps
 * together, and the last one to finish saves the box and ends the refresh.
 */
#include "online/gateway/state/table_cache.h"

#include "online/gateway/state/game_boxes.h"
#include "online/gateway/gateway_ui.h"
#include "platform/net/http.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

// Lives as long as a pending callback holds it, so overlapping refreshes keep separate counts and
// failure flags.
struct TableCache::Refresh {
    Continuation callback;
    bool showOverlay = false;
    int pending = 0;
    bool failed = false;
};

namespace {

// The name and url are checked to be strings here, so fetchTable can read both without testing
// them again.
bool isFileReference(const Json& value) {
    const Json* type = plat::field(value, "__type");
    const Json* name = plat::field(value, "name");
    const Json* url = plat::field(value, "url");
    return type && *type == "File" && name && name->is_string() && url && url->is_string();
}

}  // namespace

TableCache::~TableCache() {
    // Each id is dropped when its request ends, so the set holds just the downloads still running.
    for (std::uint64_t id : downloads_) runtime_.http()->cancel(id);
}

void TableCache::refresh(const plat::Owner& owner, Continuation callback, const std::string& mode) {
    auto refresh = std::make_shared<Refresh>();
    if (callback) refresh->callback = owner.guard(std::move(callback));
    refresh->showOverlay = mode == "show";
    if (refresh->showOverlay) ui_.showBusy();
    backend_.call(alive_, cloudRow("getDataInfo"), Json::object(), [this, refresh](const Json& result) {
        const Json* attributes = plat::field(result, "attributes");
        storeTables(attributes && attributes->is_object() ? *attributes : Json::object(), refresh);
        // Needed when no table is stale, as no download would then finish the refresh; otherwise
        // the pending count makes it return at once.
        completeRefresh(refresh);
    });
}

void TableCache::storeTables(const Json& attributes, const std::shared_ptr<Refresh>& refresh) {
    for (const auto& [name, value] : attributes.items()) {
        if (!isFileReference(value)) {
            boxes_.setBox(name, value);
            continue;
        }
        std::optional<Json> stored = boxes_.getBox().get(name);
        const Json* hash = stored ? plat::field(*stored, "hash") : nullptr;
        const Json* rows = stored ? plat::field(*stored, "data") : nullptr;
        // An entry with a matching name but an empty or missing row list is fetched again.
        bool fresh = hash && *hash == value["name"] && rows && rows->is_array() && !rows->empty();
        if (!fresh) fetchTable(name, value, refresh);
    }
}

void TableCache::fetchTable(const std::string& name, const Json& file, const std::shared_ptr<Refresh>& refresh) {
    ++refresh->pending;
    plat::HttpRequest request;
    request.url = file["url"].get<std::string>();
    request.timeoutSeconds = runtime_.settings().number("backend.tableTimeoutSeconds", 10000);
    std::string hash = file["name"].get<std::string>();
    auto id = std::make_shared<plat::HttpRequestId>(0);
    auto fetched = [this, id, name, hash, refresh](const plat::HttpEvent& event) {
        if (event.phase != plat::HttpPhase::Ended) return;
        downloads_.erase(*id);
        std::optional<Json> rows;
        if (!event.isError && event.status >= 200 && event.status < 300) rows = plat::parseJson(event.response);
        if (rows && rows->is_array()) {
            // The file name is stored beside the rows as the hash that the next refresh compares.
            boxes_.setBox(name, Json{{"hash", hash}, {"data", std::move(*rows)}});
        } else {
            // Keep the old entry: the next refresh fetches this table again.
            refresh->failed = true;
        }
        --refresh->pending;
        completeRefresh(refresh);
    };
    *id = runtime_.http()->request(alive_, std::move(request), std::move(fetched));
    downloads_.insert(*id);
}

void TableCache::completeRefresh(const std::shared_ptr<Refresh>& refresh) {
    // With three downloads the count falls 3, 2, 1, 0, and just the last one gets past this line.
    if (refresh->pending > 0) return;
    boxes_.saveBox();
    // The callback does not run after a failure, but the tables that did arrive are already saved
    // and need no second download.
    if (refresh->failed) return backend_.transportFailure();
    if (refresh->showOverlay) ui_.hideBusy();
    if (refresh->callback) refresh->callback(Json());
}

}  // namespace ov
