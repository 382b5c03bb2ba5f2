#pragma once
// Shared pieces of the hub tests: the sample settings, a client wired to the
// recording HTTP fake, and helpers to write and read hub payloads.

#include "hub/hub_codec.h"
#include "hub/hub_envelope.h"
#include "hub/hub_payload.h"
#include "hub/vostel.h"
#include "platform/crypto/aes128.h"
#include "platform/app/app.h"
#include "platform/net/fake_http_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ov::hub::testing {

using plat::FakeHttpClient;

// The values of the sample settings file (docs/hub.md); not used by library code.
inline VostelSettings sampleSettings() {
    return {.defaultKey = "Ostravine4Hub128",
            .defaultGameId = "100000042",
            .defaultAppId = "com.ostravine.game",
            .hubNamespace = "http://hub.ostravine.example/services"};
}

// Wraps a reply payload the way the hub's SOAP service does.
inline std::string soapReply(std::string_view payload) {
    return "<?xml version='1.0' encoding='utf-8'?><soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           "<ns:loginResponse xmlns:ns=\"http://hub\"><ns:return>" +
           std::string(payload) + "</ns:return></ns:loginResponse></soapenv:Body></soapenv:Envelope>";
}

// A plain reply: the XML escaped as it travels inside <ns:return>.
inline std::string plainReply(std::string_view xml) { return soapReply(xmlEscape(xml)); }

inline std::string aesReply(std::string_view xml, std::string_view key, std::string_view gameIdPrefix = {}) {
    const auto cipher = plat::aes128EcbEncrypt(key, xml);
    return soapReply((gameIdPrefix.empty() ? std::string("S128/") : "S128*" + std::string(gameIdPrefix)) +
                     hexEncode(*cipher));
}

// The payload carried by a request envelope, exactly as sent.
inline std::string sentPayload(const plat::HttpRequest& request) {
    const std::string open = "<xml i:type=\"d:string\">";
    const auto begin = request.body.find(open);
    const auto end = request.body.find("</xml>");
    if (begin == std::string::npos || end == std::string::npos) return {};
    return request.body.substr(begin + open.size(), end - begin - open.size());
}

// The command element a request carries, whatever its protection (the
// sample game id has the nine characters an "S128*" prefix holds).
inline std::string sentElement(const plat::HttpRequest& request, std::string_view key) {
    return unprotectPayload(sentPayload(request), key).value_or("<undecodable>");
}

struct RecordingListener {
    std::vector<HubEvent> events;
    HubListener listener() {
        return [this](const HubEvent& event) { events.push_back(event); };
    }
    const HubEvent& last() const { return events.back(); }
};

class HubClientTest : public ::testing::Test {
protected:
    VostelOptions plainOptions() const {
        VostelOptions options;
        options.host = "hub.test";
        options.port = 8080;
        options.secretLevel = SecretLevel::SECRET_NONE;
        return options;
    }

    // Logs in through a plain reply carrying the given auth id.
    void logIn(std::string_view authId = "AUTH1") {
        RecordingListener heard;
        client.auth().Login(heard.listener(), AUTH_TYPE_VOSTEL, "player", "secret");
        answer(http.last().id, plainReply("<login error=\"0\" authid=\"" + std::string(authId) + "\"/>"));
        ASSERT_TRUE(client.isLoggedIn());
    }

    // The fake's events are heard in the next network step: each of these runs one frame.
    void answer(plat::HttpRequestId id, std::string body, long status = 200) {
        http.answer(id, std::move(body), status);
        app.advanceFrames(1);
    }
    void fail(plat::HttpRequestId id) {
        http.fail(id);
        app.advanceFrames(1);
    }
    void begin(plat::HttpRequestId id) {
        http.begin(id);
        app.advanceFrames(1);
    }
    void progress(plat::HttpRequestId id, std::int64_t bytes) {
        http.progress(id, bytes);
        app.advanceFrames(1);
    }

    plat::App app{std::make_unique<plat::VirtualClock>()};
    FakeHttpClient http{app};
    Vostel client{http, sampleSettings()};
};

}  // namespace ov::hub::testing
