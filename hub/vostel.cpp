/*
 * Sends hub operations as SOAP requests and turns HTTP events into HubEvents for the listener.
 * call checks the log-in and builds the contents, send wraps and posts them, and onHttpEvent reads
 * the reply, updates the session and then tells the listener. The session (auth id, level, key,
 * packet counter) is shared by all requests, so a log-in reply changes how later calls are sent.
 * setOptions supplies the host and key and also ends the current log-in.
 */
#include "hub/vostel.h"

#include "hub/hub_codec.h"
#include "hub/hub_envelope.h"
#include "hub/hub_payload.h"

#include <memory>
#include <stdexcept>

namespace ov::hub {
namespace {

constexpr double kDefaultTimeoutSeconds = 30;
constexpr long kDefaultGameVersion = 1;
constexpr long kDefaultMarketId = 1;

// An enum variable can hold a number outside its list, and protectPayload has no form for such a
// level.
bool isKnownLevel(SecretLevel level) {
    return level == SecretLevel::SECRET_NONE || level == SecretLevel::SECRET_BASE64 ||
           level == SecretLevel::SECRET_AES128;
}

// A bare host name or address: anything else would change the request's target.
bool isBareHost(std::string_view host) {
    return !host.empty() && host.find_first_of("/?#@ \\") == std::string_view::npos;
}

// http stays absent, so ended() is true and a listener can treat a refusal as the final event.
HubEvent refusal(long code) {
    HubEvent event;
    event.isError = true;
    event.vostel = HubResult::failure(code);
    return event;
}

}  // namespace

Vostel::Vostel(plat::HttpClient& http, VostelSettings settings) : http_(http), settings_(std::move(settings)) {
    if (settings_.defaultKey.empty()) throw std::invalid_argument("hub settings: no default key");
    if (settings_.hubNamespace.empty()) throw std::invalid_argument("hub settings: no namespace");
    secretKey_ = fitKey(settings_.defaultKey, settings_.defaultKey);
}

Vostel::~Vostel() {
    // The callback of each open request captures this object, so none may report after it is gone.
    for (const auto id : inFlight_) http_.cancel(id);
}

bool Vostel::setOptions(const VostelOptions& options) {
    const SecretLevel level = options.secretLevel.value_or(SecretLevel::SECRET_AES128);
    // All checks come before the first assignment, so a refused call keeps the old session.
    if (!isBareHost(options.host) || options.port <= 0 || options.port > 65535 || !isKnownLevel(level)) return false;
    pkCount_ = 0;
    authId_.reset();
    gameId_ = options.gameId.value_or(settings_.defaultGameId);
    appId_ = options.appId ? options.appId : std::optional<std::string>(settings_.defaultAppId);
    gameVersion_ = options.gameVersion.value_or(kDefaultGameVersion);
    marketId_ = options.marketId.value_or(kDefaultMarketId);
    secretLevel_ = level;
    secretKey_ = fitKey(options.secretKey.value_or(""), settings_.defaultKey);
    host_ = options.host;
    port_ = options.port;
    https_ = options.https;
    timeoutSeconds_ = options.timeout.value_or(kDefaultTimeoutSeconds);
    return true;
}

void Vostel::Cancel() {
    // Only the latest request is covered: each send overwrites requestId_, and earlier requests
    // run on until they end or the destructor cancels them.
    if (!requestId_) return;
    http_.cancel(*requestId_);
    inFlight_.erase(*requestId_);
    requestId_.reset();
}

void Vostel::call(HubOperation operation, HubListener listener, OperationArgs args) {
    const OperationSpec& descriptor = operationSpec(operation);
    if (descriptor.needsLogin && !authId_) {
        if (listener) listener(refusal(ERROR_CLIENT_NO));
        return;
    }
    // Without a log-in the auth id goes in as empty text; only operations that need no log-in get
    // here that way.
    const auto contents = commandContents(descriptor, args, authId_.value_or(""));
    if (!contents) {
        if (listener) listener(refusal(ERROR_CALLBACK));
        return;
    }
    send(descriptor, std::move(listener), *contents);
}

void Vostel::send(const OperationSpec& descriptor, HubListener listener, const std::string& contents) {
    const std::string command = descriptor.command();
    // Counted operations send 0, 1, 2 and so on after setOptions; the others send 0 and leave the
    // counter alone.
    const long pkcount = descriptor.countsPackets ? pkCount_ : 0;
    const std::string element = commandElement(command, pkcount, contents);
    const auto payload = protectPayload(element, secretLevel_, {secretKey_, gameId_, authId_.has_value()});
    if (!payload) {  // the key was fitted to 16 bytes, so the cipher cannot refuse it
        if (listener) listener(refusal(ERROR_CALLBACK));
        return;
    }

    plat::HttpRequest request;
    request.method = "POST";
    request.url = serviceUrl(descriptor.serviceNamespace);
    request.headers = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"Accept-Language", "en-us"},
        {"SOAPAction", settings_.hubNamespace + "/" + command},
    };
    request.body = soapEnvelope(command, settings_.hubNamespace, *payload);
    request.timeoutSeconds = timeoutSeconds_;
    request.wantProgress = true;

    // The id is known only once request() returns; events come later, in the
    // frame's network step, so the shared slot is filled by then.
    auto id = std::make_shared<plat::HttpRequestId>(0);
    *id = http_.request(alive_, std::move(request),
                        [this, &descriptor, id, listener = std::move(listener)](const plat::HttpEvent& event) {
                            onHttpEvent(descriptor, *id, listener, event);
                        });
    inFlight_.insert(*id);
    requestId_ = *id;
    // Advanced only once the request is out, so a payload failure uses up no number.
    if (descriptor.countsPackets) pkCount_ = pkcount + 1;
}

void Vostel::onHttpEvent(const OperationSpec& descriptor, plat::HttpRequestId id, const HubListener& listener,
                         const plat::HttpEvent& event) {
    HubEvent hubEvent;
    hubEvent.http = event;
    hubEvent.isError = event.isError;
    if (event.phase != plat::HttpPhase::Ended) {
        // Before the end, only operations marked everyPhase report, and those events carry no
        // result.
        if (descriptor.everyPhase && listener) listener(hubEvent);
        return;
    }
    inFlight_.erase(id);
    if (event.isError) {
        hubEvent.vostel = HubResult::failure(ERROR_CLIENT_TIMEOUT);
    } else {
        ReplyOutcome outcome = readReply(event.response, secretKey_, descriptor);
        if (outcome.code == SUCCESS) {
            // Must come before the move below, which may empty the result, and before the
            // listener, which may ask isLoggedIn or start the next call.
            applySession(descriptor, outcome.result);
        } else {
            hubEvent.isError = true;
        }
        hubEvent.vostel = std::move(outcome.result);
    }
    if (listener) listener(hubEvent);
}

void Vostel::applySession(const OperationSpec& descriptor, const HubResult& result) {
    switch (descriptor.session) {
        case SessionEffect::LogsIn: {
            // Whatever the reply's error says: no auth id in it means logged out.
            const auto authId = result.fields.find("authid");
            if (authId != result.fields.end() && !authId->second.empty()) {
                authId_ = authId->second;
            } else {
                authId_.reset();
            }
            // A log-in reply switches to AES-128 even if setOptions chose another level; logging
            // out does not undo this, setOptions does.
            secretLevel_ = SecretLevel::SECRET_AES128;
            break;
        }
        case SessionEffect::LogsOut: authId_.reset(); break;
        case SessionEffect::None: break;
    }
}

std::string Vostel::serviceUrl(std::string_view serviceNamespace) const {
    // The port is always written out, even where it is the scheme's default.
    return std::string(https_ ? "https://" : "http://") + host_ + ":" + std::to_string(port_) +
           servicePath(serviceNamespace);
}

}  // namespace ov::hub
