#pragma once
// The data-table cache: the backend names a file per table; a table is
// fetched again only when that name changes or the stored entry has no rows.
// Server attributes that are no files are stored as they came.

#include <memory>
#include <set>
#include <string>

#include "online/gateway/backend.h"

namespace plat {
class Runtime;
}

namespace ov {

class GameBoxes;
class GatewayUi;

class TableCache {
public:
    TableCache(plat::Runtime& runtime, GatewayUi& ui, Backend& backend, GameBoxes& boxes)
        : runtime_(runtime),
          ui_(ui),
          backend_(backend),
          boxes_(boxes) {}
    // Downloads still running are cancelled.
    ~TableCache();
    TableCache(const TableCache&) = delete;
    TableCache& operator=(const TableCache&) = delete;

    // getDataInfo, then every table whose file changed; the callback, while
    // its owner lives, once all are stored. mode "show" keeps the busy
    // overlay up meanwhile.
    void refresh(const plat::Owner& owner, Continuation callback, const std::string& mode);

private:
    struct Refresh;

    void storeTables(const plat::Json& attributes, const std::shared_ptr<Refresh>& refresh);
    void fetchTable(const std::string& name, const plat::Json& file, const std::shared_ptr<Refresh>& refresh);
    void completeRefresh(const std::shared_ptr<Refresh>& refresh);

    plat::Runtime& runtime_;
    GatewayUi& ui_;
    Backend& backend_;
    GameBoxes& boxes_;
    std::set<std::uint64_t> downloads_;
    // Last, so table fetches in flight end before the rest goes.
    plat::LifeToken alive_;
};

}  // namespace ov
