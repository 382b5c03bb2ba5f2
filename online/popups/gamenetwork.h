#pragma once
// gamenetwork: a local player identity for a game network, filled without
// contacting one (the device id and the nickname setting "gameNetwork.nickName").

#include <functional>
#include <string>
#include <vector>

namespace plat {
class Runtime;
}

namespace ov {

class GameNetwork {
public:
    // The identity comes from the runtime's device and settings.
    explicit GameNetwork(plat::Runtime& runtime) : runtime_(runtime) {}
    void init(std::function<void()> next);

    bool idSet() const { return idSet_; }
    const std::string& id() const { return id_; }
    const std::string& nickName() const { return nickName_; }
    const std::vector<std::string>& friends() const { return friends_; }

private:
    plat::Runtime& runtime_;
    bool idSet_ = false;
    std::string id_;
    std::string nickName_;
    std::vector<std::string> friends_;
    std::function<void()> nextFunc_;
};

}  // namespace ov
