// The status file the start-up reads first: whatever it holds, the status
// check goes on, or stops at its own alert.
#include <cstdint>
#include <string>

#include "online/startup/checkstatus.h"
#include "tests/online/startup/startup_fakes.h"

namespace {

struct Start {
    plat::TestRuntime runtime{plat::Settings(plat::Json{{"resourceServerUrl", "http://files.test/"}})};
    plat::FakeHttpClient http{runtime.app()};
    ov::testing::FakeStartupGateway gateway{runtime};
    ov::testing::RecordingSystem system;
    ov::testing::FakeGateway view{runtime};
    ov::GameContext context = ov::testing::freshContext(runtime, view);
    ov::StartupServices services{context, gateway, system, ov::testing::kDeviceKey};
    Start() { runtime.setHttp(&http); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Start* start = new Start;
    auto check = ov::CheckStatus::create(start->services);
    check->checkServerStatus([] {});
    start->http.answer(start->http.last().id, std::string(reinterpret_cast<const char*>(data), size));
    start->runtime.app().advanceFrames(2);
    start->system.alerts.clear();
    start->http.sent.clear();
    return 0;
}
