/*
 * Links the account through a chain of callbacks: the social login answers with a token, requestMe
 * supplies the player's id, onMe writes the record to the backend user and onLinked reports the
 * result. accessToken_ and expiry_ carry the first answer over to onMe. Reported errors go to
 * fail, whose alert leads to a restart. unLink writes null to the same user field.
 */
#include "online/popups/login.h"

#include <ctime>

#include "platform/net/rest_client.h"
#include "platform/services/social_login.h"

namespace ov {

namespace {

constexpr const char* kLinkedSubject = "계정 연동";
constexpr const char* kLinkedText = "성공적으로 연동되었습니다.";
constexpr const char* kUnlinkedSubject = "연동 해제";
constexpr const char* kUnlinkedText = "연동이 해제되었습니다.";
constexpr const char* kLinkFailedText = "연동에 실패했습니다.";

// A user update answers 200; a created record would answer 201.
bool updated(long status) { return status == 200 || status == 201; }

}  // namespace

plat::Json Login::linkRecord(const std::string& id, const std::string& accessToken, std::int64_t expiry) {
    return {
        {"id", id}, {"access_token", accessToken}, {"expiration_date", plat::RestClient::timestampToISODate(expiry)}};
}

Login::Login(ServiceGateway& network, GatewayUi& ui, plat::SocialLoginService& social)
    : network_(network),
      ui_(ui),
      social_(social) {}

void Login::login(const std::string& kind, Action callback) {
    if (kind != "facebook") return;
    callback_ = std::move(callback);
    // The window that owns this link may be gone before any answer comes.
    social_.login(alive_, {"email"}, [this](const plat::SocialLoginResult& result) {
        if (!result.ok) return fail(result.errorText);
        accessToken_ = result.accessToken;
        // An expiry of 0 means none was given, and the current time in epoch seconds stands in for
        // it.
        expiry_ = result.expiry != 0 ? result.expiry : static_cast<std::int64_t>(std::time(nullptr));
        if (accessToken_.empty()) return;
        social_.requestMe(alive_, [this](bool ok, const plat::Json& me, const std::string& errorText) {
            if (!ok) return fail(errorText);
            onMe(me);
        });
    });
}

void Login::onMe(const plat::Json& me) {
    if (!me.is_object() || !me.contains("id")) return;
    const plat::Json& id = me["id"];
    // A numeric id such as 123 becomes "123" through dump; a string is taken directly because dump
    // would add quotation marks.
    std::string idText = id.is_string() ? id.get<std::string>() : id.dump();
    plat::Json fields{{"facebook", linkRecord(idText, accessToken_, expiry_)}};
    network_.updateUser(network_.getUserId().value_or(""), fields,
                        alive_.guard([this](long status) { onLinked(status); }));
}

void Login::onLinked(long status) {
    if (!updated(status)) return fail(kLinkFailedText);
    // The caller's callback is handed to the popup instead of being run here, and the guard ties
    // it to the life of this object.
    ui_.showPopup(kLinkedSubject, kLinkedText, alive_.guard([this] {
        if (callback_) callback_();
    }));
}

void Login::fail(const std::string& errorText) {
    // The popups live with the gateway, so the restart holds without this link.
    ui_.alert("error", errorText, "OK", [&ui = ui_] { ui.restart(); });
}

void Login::unLink(const std::string& /*kind*/, Action callback) {
    ui_.showBusy();
    // The answer handler captures ui_ and a watch on alive_ but not this, because the object may
    // be destroyed before the backend replies.
    network_.updateUser(network_.getUserId().value_or(""), {{"facebook", nullptr}},
                        [&ui = ui_, alive = alive_.watch(), callback = std::move(callback)](long) {
                            // The overlay is ours: it goes even when the window that asked is gone.
                            ui.hideBusy();
                            if (alive) ui.showPopup(kUnlinkedSubject, kUnlinkedText, callback);
                        });
    // Runs right after the request is issued, without waiting for the backend's answer.
    social_.logout();
}

}  // namespace ov
