/*
 * Gates start-up with two checks in a row: it fetches a JSON status file, applies its server set
 * and pack version to the gateway and the shared state, then compares the client version with the
 * one the backend expects. The order matters, since the version request goes through the gateway
 * that apply has just pointed at a server set. An unusable file raises an alert whose button
 * fetches it again, while a transport error, a closed service or a version mismatch ends the
 * chain.
 */
#include "online/startup/checkstatus.h"

#include <cmath>

#include "core/console.h"
#include "core/game_context.h"
#include "core/main.h"
#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

const char* const kNetworkErrorTitle = "네트워크 오류";
const char* const kNetworkErrorText = "통신 상태를 확인해주세요.";
const char* const kOk = "확인";
const char* const kUpdateTitle = "클라이언트 버전업";
const char* const kUpdateText = "클라이언트 버전이 변경되었습니다. 업데이트를 진행해 주세요.";

// A missing or non-text field becomes an empty string, so the closed-service alert still appears
// when the file leaves out its texts.
std::string textField(const plat::Json& record, const char* name) {
    const plat::Json* value = plat::field(record, name);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

// A getServerVersion reply hands on its result; accept the whole response too.
std::optional<double> expectedVersion(const plat::Json& reply) {
    if (reply.is_number()) return reply.get<double>();
    if (const plat::Json* result = plat::field(reply, "result"); result && result->is_number()) {
        return result->get<double>();
    }
    return std::nullopt;
}

}  // namespace

std::string statusFileUrl(const std::string& serverUrl, double epochSeconds) {
    // Whole seconds go into the query, so 1700.9 ends in a=1700; the address changes with time and
    // a copy cached under an earlier one does not match.
    return serverUrl + "status_" + VERSION_NAME + ".json?a=" + plat::numberToText(std::floor(epochSeconds));
}

std::string serverTargetFor(const std::string& target, int location) {
    if (target == "prod" && location == kServerGlobal) return "global";
    return target;
}

// A find anchored at position 0 is a prefix test. It is case-sensitive, and an empty text fails
// it, so an absent address opens nothing.
bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::shared_ptr<CheckStatus> CheckStatus::create(StartupServices& services) {
    return std::shared_ptr<CheckStatus>(new CheckStatus(services));
}

CheckStatus::CheckStatus(StartupServices& services) : services_(services), runtime_(services.context.runtime()) {}

CheckStatus::~CheckStatus() {
    // request_ holds an id only while a request is running, because onStatusReply clears it when
    // the reply ends.
    if (request_ && runtime_.http()) runtime_.http()->cancel(*request_);
}

void CheckStatus::check(StartupAction next) {
    std::weak_ptr<CheckStatus> self = weak_from_this();
    checkServerStatus([self, next] {
        if (auto alive = self.lock()) alive->checkServerVersion(next);
    });
}

void CheckStatus::checkServerStatus(StartupAction next) {
    plat::HttpClient* http = runtime_.http();
    plat::check(http != nullptr, "no HTTP client installed");
    plat::HttpRequest request;
    request.url = statusFileUrl(runtime_.settings().text("resourceServerUrl"), deviceEpochSeconds());
    services_.system.record("http", "GET " + request.url);
    std::weak_ptr<CheckStatus> self = weak_from_this();
    request_ = http->request(scope_, std::move(request), [self, next](const plat::HttpEvent& event) {
        if (auto alive = self.lock()) alive->onStatusReply(event, next);
    });
}

void CheckStatus::onStatusReply(const plat::HttpEvent& event, const StartupAction& next) {
    // Events of earlier phases are skipped; the id must stay set until the end so that the
    // destructor can still cancel.
    if (event.phase != plat::HttpPhase::Ended) return;
    request_.reset();
    if (event.isError) {
        // Nothing else follows: the player restarts the application.
        std::string makerPage = runtime_.settings().text("makerPageUrl");
        StartupSystem* system = &services_.system;
        system->alert(kNetworkErrorTitle, kNetworkErrorText, kOk, [system, makerPage] {
            if (isWebAddress(makerPage)) system->openURL(makerPage);
        });
        return;
    }
    if (event.status != 200) return unusableStatus("HTTP status " + std::to_string(event.status), next);
    std::optional<plat::Json> document = plat::parseJson(event.response);
    // The file has to be a list whose first element is an object; further elements are ignored.
    // The empty test must stand before the [0] access.
    if (!document || !document->is_array() || document->empty() || !(*document)[0].is_object()) {
        return unusableStatus("not a status document", next);
    }
    apply((*document)[0], next);
}

// The retry passes on the same next, so a later good file resumes the chain where it stopped.
void CheckStatus::unusableStatus(const std::string& why, const StartupAction& next) {
    consolePrint("status file unusable: " + why);
    std::weak_ptr<CheckStatus> self = weak_from_this();
    services_.system.alert(kNetworkErrorTitle, kNetworkErrorText, kOk, [self, next] {
        if (auto alive = self.lock()) alive->checkServerStatus(next);
    });
}

void CheckStatus::apply(const plat::Json& record, const StartupAction& next) {
    StartupGateway& gateway = services_.gateway;
    const plat::Json* target = plat::field(record, "TARGET");
    const plat::Json* resourceVersion = plat::field(record, "TARGET_RESOURCE_VERSION");
    // Both required fields and the server set are tested before the shared record is written, so a
    // rejected file leaves the globals as they were.
    if (!target || !target->is_string()) return unusableStatus("TARGET is not a text", next);
    if (!resourceVersion || !resourceVersion->is_number()) {
        return unusableStatus("TARGET_RESOURCE_VERSION is not a number", next);
    }
    std::string serverTarget = serverTargetFor(target->get<std::string>(), gateway.getServerLocation());
    std::optional<std::string> serverName = gateway.useServerSet(serverTarget);
    if (!serverName) return unusableStatus("no server set \"" + serverTarget + "\"", next);

    Globals& g = services_.context.state();
    g.SERVER_TARGET = serverTarget;
    g.TARGET_RESOURCE_VERSION = resourceVersion->get<double>();
    const plat::Json* buildMode = plat::field(record, "BUILDMODE");
    bool simulator = runtime_.device().isSimulator() || runtime_.settings().flag("simulator");
    // BUILDMODE counts only as the text "true": a JSON boolean true gives false, and so does
    // running on a simulator.
    g.BUILDMODE = !simulator && buildMode && buildMode->is_string() && buildMode->get<std::string>() == "true";
    if (*g.BUILDMODE) setConsoleEnabled(false);
    g.Version = *serverName;
    services_.system.record(
        "startup", "server set " + serverTarget + ", packs up to " + plat::numberToText(*g.TARGET_RESOURCE_VERSION));

    const plat::Json* status = plat::field(record, "STATUS");
    // The server set and versions are already stored at this point, even for a closed service.
    // Only the number 1 opens it; a missing STATUS or a text "1" leads to the alert.
    if (status && status->is_number() && status->get<double>() == 1) {
        next();
        return;
    }
    std::string openUrl = textField(record, "OPENURL");
    StartupSystem* system = &services_.system;
    system->alert(textField(record, "SUBJECT"), textField(record, "COMMENT"), kOk, [system, openUrl] {
        system->requestExit();
        if (isWebAddress(openUrl)) system->openURL(openUrl);
    });
}

void CheckStatus::checkServerVersion(StartupAction next) {
    StartupServices* services = &services_;
    services->gateway.getServerVersion(plat::Owner(weak_from_this()), [services, next](const plat::Json& reply) {
        std::optional<double> expected = expectedVersion(reply);
        // The versions must be equal, so a client newer than expected is turned away like an older
        // one. A reply without a number counts as a mismatch.
        if (expected && *expected == services->gateway.getClientVersion()) {
            next();
            return;
        }
        StartupSystem* system = &services->system;
        system->alert(kUpdateTitle, kUpdateText, kOk, [system] {
            system->requestExit();
            system->openStorePage();
        });
    });
}

}  // namespace ov
