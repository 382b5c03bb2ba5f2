/*
 * Stores the listener, then reports a failure on the next frame to whichever listener is held by
 * then.
 */
#include "platform/services/push.h"

namespace plat {

void DesktopPush::registerForPush(PushListener listener) {
    listener_ = std::move(listener);
    later_.run(0, [this] {
        if (listener_) listener_({"failed", "", "Push messages are not available on this device.", nullptr});
    });
}

}  // namespace plat
