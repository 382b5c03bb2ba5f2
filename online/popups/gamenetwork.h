#pragma once
// gamenetwork: a local player identity for a game network, filled without
// contacting one (the device id and the nickname setting "gameNetwork.nickName").

#include <functional>
#include <string>
#include <vector>

namespace ov {

class GameNetwork {
public:
    void init(std::function<void()> next);

    bool idSet = false;
    std::string id;
    std::string nickName;
    std::vector<std::string> friends;
    std::function<void()> nextFunc;
};

}  // namespace ov
