#pragma once
// login: ties the device account to the player's social-network account (the
// link is recorded on the backend user as the field `facebook`) and undoes
// it. Nothing of the link is kept on the device.

#include <cstdint>
#include <optional>
#include <string>

#include "online/popups/service_ports.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class SocialLoginService;
}

namespace ov {

class Login {
public:
    Login(ServiceGateway& network, GatewayUi& ui, plat::SocialLoginService& social);

    // kind "facebook" starts the link; any other kind does nothing. The
    // caller shows the busy overlay before and hides it in callback.
    void login(const std::string& kind, Action callback);
    void unLink(const std::string& kind, Action callback);
    // The link is not kept on the device: callers treat the account as unlinked.
    std::optional<plat::Json> getAuthData() const { return std::nullopt; }

    // The `facebook` user field for an id, token and expiry (epoch seconds).
    static plat::Json linkRecord(const std::string& id, const std::string& accessToken, std::int64_t expiry);

private:
    void onMe(const plat::Json& me);
    void onLinked(long status);
    void fail(const std::string& errorText);

    ServiceGateway& network_;
    GatewayUi& ui_;
    plat::SocialLoginService& social_;
    Action callback_;
    std::string accessToken_;
    std::int64_t expiry_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov
