#pragma once
// Push registration under the application's push code: the listener hears
// "registered" (with the device token), "failed" (with the error text) or
// "incoming" (a message). The desktop has no push service and stays silent:
// nothing waits on registration, and a failure would put an alert in front
// of every desktop start.

#include <functional>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace plat {

struct PushEvent {
    std::string type;  // "registered", "failed", "incoming"
    std::string token;
    std::string errorText;
    Json message;
};

using PushListener = std::function<void(const PushEvent&)>;

class PushService {
public:
    virtual ~PushService() = default;
    virtual void registerForPush(const std::string& applicationCode, PushListener listener) = 0;
};

class DesktopPush : public PushService {
public:
    void registerForPush(const std::string&, PushListener) override {}
};

class FakePush : public PushService {
public:
    void registerForPush(const std::string& applicationCode, PushListener listener) override {
        registeredCodes.push_back(applicationCode);
        listener_ = std::move(listener);
    }
    // Deliver now.
    void registered(const std::string& token) { deliver({"registered", token, "", nullptr}); }
    void failed(const std::string& errorText) { deliver({"failed", "", errorText, nullptr}); }
    void incoming(const Json& message) { deliver({"incoming", "", "", message}); }

    std::vector<std::string> registeredCodes;

private:
    void deliver(const PushEvent& event) {
        if (listener_) listener_(event);
    }
    PushListener listener_;
};

}  // namespace plat
