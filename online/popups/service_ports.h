#pragma once
// What the village's service popups (server and account popups, social link,
// mailbox, tweet gift, coupon) ask of the player-state gateway. The game hands
// them module_network through NetworkServices (online/popups/network_services.h);
// tests use a fake. What they show goes through the gateway's GatewayUi.

#include <functional>
#include <optional>
#include <string>

#include "online/gateway/gateway_ui.h"
#include "platform/app/owner.h"
#include "platform/json/json_util.h"

namespace ov {

using Continuation = std::function<void(const plat::Json&)>;

class ServiceGateway {
public:
    virtual ~ServiceGateway() = default;

    // ---- Language, server location and the installed packs.
    virtual int getLanguage() const = 0;
    virtual int getServerLocation() const = 0;
    virtual void setLanguage(int language) = 0;
    virtual void setServerLocation(int location) = 0;
    // Forgets the installed pack version and saves the resource box.
    virtual void clearResourceVersion() = 0;
    virtual void saveLanguageServerSettings() = 0;
    // The REST client drops its session token.
    virtual void forgetSession() = 0;

    // ---- Player and account.
    virtual std::optional<std::string> getUserId() const = 0;
    // Server clock, epoch seconds.
    virtual double getCurrentTime() const = 0;
    // PUT of user fields; done gets the HTTP status (0 for a transport failure).
    virtual void updateUser(const std::string& userId, const plat::Json& fields,
                            std::function<void(long status)> done) = 0;

    // ---- Mails: the gateway's own list, trimmed in place.
    // The replies reach their callbacks while the owner lives.
    virtual void mailBox_getMails(const plat::Owner& owner, Continuation callback) = 0;
    virtual void mailBox_receive(const plat::Owner& owner, const std::string& messageId, Continuation callback) = 0;
    virtual void mailBox_receiveAll(const plat::Owner& owner, Continuation callback) = 0;
    virtual const plat::Json& getMails() const = 0;
    virtual void deleteMail(const std::string& objectId) = 0;
    virtual void deleteAllMail() = 0;
    // The equipment slot (1..7) of an equipment number; nothing when unknown.
    virtual std::optional<int> equipSlotOf(int itemNo) const = 0;

    // ---- Tweet gift: the callback gets the new equipment objectIds.
    virtual void randomBox_twitter(const plat::Owner& owner, Continuation callback) = 0;
    // last_sn_time of the user, epoch seconds (one day before now when none).
    virtual double getLastSnTime() const = 0;

    // ---- Coupon.
    virtual void getCoupon(const plat::Owner& owner, const std::string& couponNum, Action onAccepted,
                           Action onRefused) = 0;
    virtual void issueCoupon(int index, Action callback) = 0;
    virtual const plat::Json& getStageInfos() const = 0;

    // The rows of a downloaded table ("json_..."); an empty list when absent.
    virtual plat::Json tableRows(const std::string& key) = 0;
};

}  // namespace ov
