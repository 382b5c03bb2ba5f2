/*
 * Fills the identity fields and then calls next before init returns, so the callback already sees
 * the new values.
 */
#include "online/popups/gamenetwork.h"

#include "platform/runtime/runtime.h"

namespace ov {

void GameNetwork::init(std::function<void()> next) {
    nextFunc_ = std::move(next);
    idSet_ = true;
    id_ = runtime_.device().deviceId();
    nickName_ = runtime_.settings().text("gameNetwork.nickName");
    friends_.clear();
    if (nextFunc_) nextFunc_();
}

}  // namespace ov
