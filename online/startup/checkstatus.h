#pragma once
// checkstatus: before the chain talks to the backend, reads the status file
// on the resource server (server set, pack version to reach, build mode,
// whether the service is open) and compares the backend's expected client
// version with ours. Sets SERVER_TARGET, TARGET_RESOURCE_VERSION, BUILDMODE
// and Version of the shared record and points the gateway at the server set.

#include <memory>
#include <optional>
#include <string>

#include "online/startup/startup_services.h"
#include "platform/app/owner_scope.h"
#include "platform/net/http.h"

namespace plat {
class Runtime;
}

namespace ov {

// Where the status file of this build lives, with the "?a=" time query.
std::string statusFileUrl(const std::string& serverUrl, double epochSeconds);
// The server set the status file's TARGET means at a server location:
// "prod" becomes "global" at location 4; any other target stays.
std::string serverTargetFor(const std::string& target, int location);
// Only http and https addresses may be opened from the status file.
bool isWebAddress(const std::string& url);

class CheckStatus : public std::enable_shared_from_this<CheckStatus> {
public:
    static std::shared_ptr<CheckStatus> create(StartupServices& services);
    ~CheckStatus();
    CheckStatus(const CheckStatus&) = delete;
    CheckStatus& operator=(const CheckStatus&) = delete;

    // Status, then version, then next; next runs only when both pass.
    void check(StartupAction next);
    void checkServerStatus(StartupAction next);
    void checkServerVersion(StartupAction next);

private:
    explicit CheckStatus(StartupServices& services);
    void onStatusReply(const plat::HttpEvent& event, const StartupAction& next);
    // A reply the check cannot apply: the alert, and its button checks again.
    void unusableStatus(const std::string& why, const StartupAction& next);
    void apply(const plat::Json& record, const StartupAction& next);

    StartupServices& services_;
    plat::Runtime& runtime_;
    std::optional<plat::HttpRequestId> request_;
    plat::OwnerScope scope_;
};

}  // namespace ov
