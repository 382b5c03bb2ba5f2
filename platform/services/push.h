#pragma once
// Push registration: the listener hears "registered" (with the device token),
// "failed" (with the error text) or "incoming" (a message). The desktop has
// no push service: registration fails, next frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/services/later.h"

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
    virtual void registerForPush(PushListener listener) = 0;
};

class DesktopPush : public PushService {
public:
    explicit DesktopPush(App& app) : later_(app) {}
    void registerForPush(PushListener listener) override;

private:
    Later later_;
    PushListener listener_;
};

class FakePush : public PushService {
public:
    void registerForPush(PushListener listener) override {
        ++registrations;
        listener_ = std::move(listener);
    }
    // Deliver now.
    void registered(const std::string& token) { deliver({"registered", token, "", nullptr}); }
    void failed(const std::string& errorText) { deliver({"failed", "", errorText, nullptr}); }
    void incoming(const Json& message) { deliver({"incoming", "", "", message}); }

    int registrations = 0;

private:
    void deliver(const PushEvent& event) {
        if (listener_) listener_(event);
    }
    PushListener listener_;
};

}  // namespace plat
