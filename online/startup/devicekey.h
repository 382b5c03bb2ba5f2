#pragma once
// The device key: user name and password of this installation's account.
// The first identifier ever seen is kept in "savedid.json" (owner-only) in
// the documents directory; iOS and the simulator use that stored one, other
// platforms the current identifier. The key is a credential: never log it.

#include <string>

namespace plat {
class Device;
}

namespace ov {

std::string formDeviceKey(plat::Device& device, bool simulator);

}  // namespace ov
