#pragma once
// network: the small JSON-over-HTTP client of the development server and its
// "/Login/" protocol: version check, log-in or creation of the test account,
// user information. The address, the nickname and the account key are the
// settings "devServer.url", "devServer.nickName" and "devServer.userKey";
// the key is never printed.

#include <memory>
#include <optional>
#include <string>

#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "platform/net/http.h"

namespace plat {
class Settings;
}

namespace ov {

class Network {
public:
    void initialize(const plat::Settings& settings, plat::HttpClient& http);

    void ReqCheckVersion();
    void ReqLoginProcessor();
    void ReqCreateUserProcessor();
    void ReqUserInfoProcessor();
    void setServerTime(double) {}

    const plat::HttpHeaders& headers() const { return headers_; }
    const std::string& url() const { return url_; }
    const std::string& NickName() const { return nickName_; }
    int UserKeyType() const { return 1; }
    const std::optional<plat::Json>& UID() const { return uid_; }

private:
    enum class Reply { Version, Account };
    void post(const std::string& path, const plat::Json& body, Reply kind);
    void onReply(const plat::HttpEvent& event, Reply kind);
    plat::Json accountBody() const;

    plat::HttpHeaders headers_;
    std::string url_, nickName_, userKey_;
    std::optional<plat::Json> uid_;
    plat::HttpClient* http_ = nullptr;
    // Replies that arrive after the client is gone find this ended.
    plat::LifeToken alive_;
};

}  // namespace ov
