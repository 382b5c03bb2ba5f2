// Backend replies as the gateway takes them in: the first byte picks the
// call, the second the HTTP status, the rest is the body. Whatever comes, the
// gateway ends in its own alerts or the caller's continuation, never a crash.
#include <cstdint>
#include <memory>
#include <string>

#include "online/gateway/module_network.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/online_fixture.h"
#include "tests/online/recording_ui.h"

namespace {

using plat::Json;

// Member order matters: http needs the runtime's app, and net refers to runtime and ui, so net is
// declared after them and destroyed before them.
struct Gateway {
    plat::TestRuntime runtime;
    plat::FakeHttpClient http{runtime.app()};
    ov::test::RecordingUi ui;
    std::unique_ptr<ov::ModuleNetwork> net;
    plat::LifeToken owner;  // the callers' continuations stay live

    Gateway() {
        // The fake client is in place before the network object is made, so no request goes to a
        // real server.
        runtime.setHttp(&http);
        net = std::make_unique<ov::ModuleNetwork>(runtime, ui);
        net->backend().configure(
            ov::ServerSet{"v1.45", "app-id", std::string("rest-key"), "http://backend.test/parse/"});
        net->backend().setServerTarget("prod");
        net->setLanguage(2);
        ov::test::seedFixtureTables(*net);
    }
};

using Call = void (*)(ov::ModuleNetwork&, const plat::Owner&);
// The first input byte modulo the table size picks the entry: with 16 entries, byte 17 picks index
// 1, afterLogin. Adding or moving entries changes which call a saved input reaches. The
// continuations are empty, so the work under test is the gateway's own handling of the reply.
const Call kCalls[] = {
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().getUser(owner, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().afterLogin(owner, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().getDataInfos(owner, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().startGame(owner, 70001, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) {
        n.cloud().skillLvUp(owner, "passive_skill1_lv", [](const Json&) {});
    },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) {
        n.cloud().equipEquipment(owner, Json{{"equipId", "e2"}, {"equipSlot", 2}}, [](const Json&) {});
    },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) {
        n.cloud().unequipEquipment(owner, Json{{"equipSlot", 1}}, [](const Json&) {});
    },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().sellEquipment(owner, "e3", [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().mailBox_getMails(owner, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().mailBox_receive(owner, "m1", [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) {
        n.cloud().randomBox_high(owner, Json("box1"), [](const Json&) {});
    },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().goldPurchase(owner, 1, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().checkResetStages(owner, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().getFreeGift(owner, Json(1), [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) { n.cloud().expandInventory(owner, [](const Json&) {}); },
    [](ov::ModuleNetwork& n, const plat::Owner& owner) {
        n.backend().loginUser(owner, Json{{"username", "u"}, {"password", "p"}}, [](const Json&) {});
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Gateway* gateway = new Gateway;  // one for the run: set up once, like the game
    // Both selector bytes are required; an input of exactly two bytes is valid and gives an empty
    // body.
    if (size < 2) return 0;
    ov::ModuleNetwork& net = *gateway->net;
    // The gateway outlives each input, so user data and tables are set again here to keep an
    // earlier reply from shaping this run.
    net.player().setUserData(ov::test::sampleUserData());
    net.initDB();
    gateway->ui.shown.clear();
    kCalls[data[0] % std::size(kCalls)](net, gateway->owner);
    // An odd byte gives 200. An even one gives an error status from 400 to 498: byte 104 becomes
    // 404.
    const long status = data[1] % 2 ? 200 : 400 + data[1] % 100;
    // The length is passed explicitly, so zero bytes stay in the body instead of ending it.
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    for (const auto& sent : gateway->http.sent) {
        // Requests no longer open are skipped, so each is answered at most once.
        if (gateway->http.isOpen(sent.id)) gateway->http.answer(sent.id, body, status);
    }
    // Frames run between the two rounds so that the first reply can take effect and lead to
    // further requests.
    gateway->runtime.app().advanceFrames(2);
    // Table downloads the reply asked for: answer them with the same body.
    for (const auto& sent : gateway->http.sent) {
        // This round always answers 200, even after an error status in the first, so that the body
        // gets as far as the table handling.
        if (gateway->http.isOpen(sent.id)) gateway->http.answer(sent.id, body, 200);
    }
    gateway->runtime.app().advanceFrames(2);
    // The next input must find only its own requests in the list.
    gateway->http.sent.clear();
    return 0;
}
