/*
 * Adapts the large player-state module to the narrow interface the popups are written against.
 * Calls are passed on to one of the module's parts, such as its cloud, player, locale or backend
 * object, and no game state is kept here. Requests started for a popup carry that popup's owner,
 * while the user update runs under the adapter's own life token.
 */
#pragma once
// NetworkServices: the service popups' view of module_network.

#include "online/gateway/module_network.h"
#include "online/popups/service_ports.h"
#include "platform/app/life_token.h"

namespace ov {

class NetworkServices : public ServiceGateway {
public:
    explicit NetworkServices(ModuleNetwork& network) : network_(network) {}

    // Language is read from and set on the module itself, whereas the location is read from its
    // locale part but set through the module.
    int getLanguage() const override { return network_.getLanguage(); }
    int getServerLocation() const override { return network_.locale().getServerLocation(); }
    void setLanguage(int language) override { network_.setLanguage(language); }
    void setServerLocation(int location) override { network_.setServerLocation(location); }
    void clearResourceVersion() override;
    void saveLanguageServerSettings() override { network_.locale().saveLanguageServerSettings(); }
    // Acts on the same REST client that updateUser sends through.
    void forgetSession() override { network_.backend().rest().clearSessionToken(); }

    std::optional<std::string> getUserId() const override { return network_.getUserId(); }
    double getCurrentTime() const override { return network_.getCurrentTime(); }
    void updateUser(const std::string& userId, const plat::Json& fields, std::function<void(long)> done) override;

    // The owner is the caller's, so a reply is tied to the life of the popup that asked, not to
    // this adapter.
    void mailBox_getMails(const plat::Owner& owner, Continuation callback) override {
        network_.cloud().mailBox_getMails(owner, std::move(callback));
    }
    void mailBox_receive(const plat::Owner& owner, const std::string& id, Continuation callback) override {
        network_.cloud().mailBox_receive(owner, id, std::move(callback));
    }
    void mailBox_receiveAll(const plat::Owner& owner, Continuation callback) override {
        network_.cloud().mailBox_receiveAll(owner, std::move(callback));
    }
    // Hands out a reference to the player's own list, which the two delete calls below act on;
    // copy whatever has to survive a delete.
    const plat::Json& getMails() const override { return network_.player().getMails(); }
    void deleteMail(const std::string& objectId) override { network_.player().deleteMail(objectId); }
    void deleteAllMail() override { network_.player().deleteAllMail(); }
    std::optional<int> equipSlotOf(int itemNo) const override;

    void randomBox_twitter(const plat::Owner& owner, Continuation callback) override {
        network_.cloud().randomBox_twitter(owner, std::move(callback));
    }
    double getLastSnTime() const override { return network_.clock().getLastSnTime(); }

    void getCoupon(const plat::Owner& owner, const std::string& couponNum, Action onAccepted,
                   Action onRefused) override {
        network_.cloud().getCoupon(owner, couponNum, std::move(onAccepted), std::move(onRefused));
    }
    // Takes no owner, unlike getCoupon, so a callback that touches a popup has to guard its own
    // lifetime.
    void issueCoupon(int index, Action callback) override { network_.cloud().issueCoupon(index, std::move(callback)); }
    const plat::Json& getStageInfos() const override { return network_.progress().getStageInfos(); }
    plat::Json tableRows(const std::string& key) override { return network_.tableRows(key); }

private:
    // Held by reference and not owned: the module has to outlive this adapter.
    ModuleNetwork& network_;
    // Owner of the updateUser request, which receives no owner from its caller.
    plat::LifeToken alive_;
};

}  // namespace ov
