#include "online/popups/gamenetwork.h"

#include "platform/runtime/runtime.h"

namespace ov {

void GameNetwork::init(std::function<void()> next) {
    auto& runtime = plat::Runtime::current();
    nextFunc = std::move(next);
    idSet = true;
    id = runtime.device().deviceId();
    nickName = runtime.settings().text("gameNetwork.nickName");
    friends.clear();
    if (nextFunc) nextFunc();
}

}  // namespace ov
