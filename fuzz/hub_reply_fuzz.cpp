// Hub replies as they arrive: the SOAP body, its payload (plain, base64 or
// enciphered), read as the reply of one operation (the first byte picks it).
#include <cstdint>
#include <string_view>

#include "hub/hub_envelope.h"
#include "hub/hub_payload.h"
#include "hub/hub_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ov::hub;
    if (size < 1) return 0;
    const auto operation = static_cast<HubOperation>(data[0] % kHubOperationCount);
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view key = "Ostravine4Hub128";
    (void)readReply(body, key, operationSpec(operation));
    (void)returnPayload(body);
    (void)unprotectPayload(body, key);
    return 0;
}
