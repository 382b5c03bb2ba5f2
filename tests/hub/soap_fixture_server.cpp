/*
 * Plays the hub's side of the SOAP exchange. A POST handler passes the body to answer(), which
 * unwraps the envelope, undoes the protection, records the request, waits out a set delay and
 * wraps what replyFor() returns at the same protection level. Handlers run on server threads while
 * the test uses the setters and getters, so items, session, delays and the request log are shared
 * under one mutex. An exception thrown while answering becomes an HTTP 500 fault. The constructor
 * binds and starts serving, and the destructor stops and joins.
 */
#include "tests/hub/soap_fixture_server.h"

#include "tests/platform/net/serve_in_background.h"
#include "hub/hub_codec.h"
#include "platform/crypto/aes128.h"
#include "platform/crypto/base64.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace ov::hub::testing {
namespace {

// Length of the game id field after "S128*" in a reply; a longer id is cut to this length.
constexpr std::size_t kGameIdChars = 9;

bool isFreeCommand(const std::string& command) {
    return command == "login" || command == "gameinfo" || command == "serverversion";
}

// The fallback covers a missing field only. Text that is not a number makes std::stol throw, which
// ends up as a 500 reply.
long number(const std::map<std::string, std::string>& fields, const std::string& name, long fallback = 0) {
    const auto found = fields.find(name);
    return found == fields.end() ? fallback : std::stol(found->second);
}

// Values come back with XML entities undone but still url-encoded, so a caller that needs the real
// text must decode it, as the login branch does.
std::map<std::string, std::string> attributesOf(const pugi::xml_node& node) {
    std::map<std::string, std::string> out;
    for (const auto& attribute : node.attributes()) out[attribute.name()] = attribute.value();
    return out;
}

// The payload is inserted as it stands, so it must already be free of markup: answer() escapes
// plain replies, and Base64 or hex text needs no escaping.
std::string soapResponse(const std::string& command, const std::string& payload) {
    return "<?xml version='1.0' encoding='utf-8'?><soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:" +
           command + "Response xmlns:ns=\"http://hub.fixture\"><ns:return>" + payload + "</ns:return></ns:" + command +
           "Response></soapenv:Body></soapenv:Envelope>";
}

}  // namespace

SoapFixtureServer::SoapFixtureServer(std::string secretKey, std::string gameId, std::string password)
    : secretKey_(std::move(secretKey)),
      gameId_(std::move(gameId)),
      password_(std::move(password)) {
    // The last path segment is the service namespace. The handler is registered before the serving
    // thread starts, so no request can arrive without a route.
    server_.Post(R"(/VODOvuver/services/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_param("wsdl")) {
            response.status = 404;
            return;
        }
        try {
            response.set_content(answer(request.matches[1], request.body), "text/xml; charset=utf-8");
        } catch (const std::exception& error) {
            response.status = 500;
            response.set_content(std::string("<soapenv:Fault>") + error.what() + "</soapenv:Fault>", "text/xml");
        }
    });
    // Binding happens here and not on the thread, so port() is valid as soon as the constructor
    // returns. The system picks a free port, which lets several fixtures run side by side.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("fixture server: cannot bind 127.0.0.1");
    thread_ = plat::testing::serveInBackground(server_);
}

SoapFixtureServer::~SoapFixtureServer() {
    // Stopping must come first: the thread is serving until then, and join() would wait for ever.
    server_.stop();
    thread_.join();
}

void SoapFixtureServer::setDelay(const std::string& command, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delays_[command] = delay;
}

void SoapFixtureServer::setServiceError(const std::string& command, long code) {
    std::lock_guard lock(mutex_);
    serviceErrors_[command] = code;
}

void SoapFixtureServer::setServerTime(const std::string& time) {
    std::lock_guard lock(mutex_);
    serverTime_ = time;
}

void SoapFixtureServer::setItem(long id, Item item) {
    std::lock_guard lock(mutex_);
    items_[id] = std::move(item);
}

SoapFixtureServer::Item SoapFixtureServer::item(long id) const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock; an id that was never set or written throws
    // std::out_of_range.
    return items_.at(id);
}

std::vector<SoapFixtureServer::Received> SoapFixtureServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::string SoapFixtureServer::answer(const std::string& serviceNamespace, const std::string& body) {
    pugi::xml_document envelope;
    if (!envelope.load_string(body.c_str())) throw std::runtime_error("envelope is not XML");
    // Missing nodes give empty pugixml nodes and not a crash. The payload is then empty and is
    // rejected below as not being XML.
    const pugi::xml_node command = envelope.child("v:Envelope").child("v:Body").first_child();
    const std::string payload = command.child("xml").text().get();

    Received request{serviceNamespace, command.name(), "plain", {}};
    std::string element;
    if (payload.rfind("S064/", 0) == 0) {
        request.protection = "S064/";
        element = plat::base64DecodeLenient(payload.substr(5));
    } else if (payload.rfind("S128/", 0) == 0 || payload.rfind("S128*", 0) == 0) {
        request.protection = payload.substr(0, 5);
        std::string hex = payload.substr(5);
        if (request.protection == "S128*") {
            // The prefix must carry this server's whole game id, which is then cut off so that
            // only hex digits remain.
            if (hex.substr(0, gameId_.size()) != gameId_) throw std::runtime_error("wrong game id");
            hex = hex.substr(gameId_.size());
        }
        const auto cipher = hexDecode(hex);
        const auto plain = cipher ? plat::aes128EcbDecrypt(secretKey_, *cipher) : std::nullopt;
        if (!plain) throw std::runtime_error("payload does not decipher");
        element = *plain;
    } else {
        element = payload;  // pugixml has already undone the escaping
    }

    pugi::xml_document commandDocument;
    if (!commandDocument.load_string(element.c_str())) throw std::runtime_error("command element is not XML");
    const pugi::xml_node root = commandDocument.first_child();
    // The command is named twice, once in the SOAP body and once in the protected element, and
    // both must agree before the request is recorded.
    if (request.command != root.name()) throw std::runtime_error("command element does not match the body");
    request.attributes = attributesOf(root);
    std::vector<std::map<std::string, std::string>> children;
    for (const auto& child : root.children()) children.push_back(attributesOf(child));

    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(mutex_);
        // Recorded before the delay, so a test can see a stalled request in received() while its
        // reply is still pending.
        received_.push_back(request);
        if (const auto found = delays_.find(request.command); found != delays_.end()) delay = found->second;
    }
    // Sleeps without the mutex; holding it would stall other requests and the test's own calls as
    // well.
    if (delay.count() > 0) std::this_thread::sleep_for(delay);

    std::string reply;
    {
        std::lock_guard lock(mutex_);
        reply = replyFor(request, children);
    }
    std::string protectedReply;
    if (request.protection == "plain") {
        protectedReply = xmlEscape(reply);
    } else if (request.protection == "S064/") {
        protectedReply = "S064/" + plat::base64Encode(reply);
    } else {
        // AES replies repeat the request's form: "S128*" with the game id if it had one, otherwise
        // "S128/".
        const std::string prefix = request.protection == "S128*" ? "S128*" + gameId_.substr(0, kGameIdChars) : "S128/";
        protectedReply = prefix + hexEncode(*plat::aes128EcbEncrypt(secretKey_, reply));
    }
    return soapResponse(request.command, protectedReply);
}

// Called with the mutex held.
std::string SoapFixtureServer::replyFor(const Received& request,
                                        const std::vector<std::map<std::string, std::string>>& children) {
    const std::string& command = request.command;
    const auto& attributes = request.attributes;
    // A forced error wins over everything else, log-in check included, and returns before any
    // state changes. A forced logout error therefore leaves the session open.
    if (const auto error = serviceErrors_.find(command); error != serviceErrors_.end()) {
        return "<" + command + " error=\"" + std::to_string(error->second) + "\"/>";
    }
    if (command == "login") {
        // A wrong password returns before authId_ is touched, so an earlier session stays valid.
        if (urldecode(attributes.at("loginps")) != password_) return "<login error=\"10004\"/>";
        // There is one session at a time: a second log-in turns "AUTH-1" into "AUTH-2", and
        // requests that still carry the first id then get 10003.
        authId_ = "AUTH-" + std::to_string(++sessions_);
        return "<login error=\"0\" authid=\"" + authId_ + "\" nickname=\"Fixture+Player\"/>";
    }
    if (!isFreeCommand(command) && (authId_.empty() || attributes.at("authid") != authId_)) {
        return "<" + command + " error=\"10003\"/>";
    }
    if (command == "logout" || command == "userdropout") {
        authId_.clear();
        return "<" + command + " error=\"0\"/>";
    }
    if (command == "itemsinfo") {
        std::string xml = "<itemsinfo error=\"0\" time=\"" + serverTime_ + "\">";
        for (const auto& child : children) {
            const long id = number(child, "value");
            // Unknown ids are left out of the reply and are not created.
            if (const auto found = items_.find(id); found != items_.end()) xml += itemXml(id, found->second);
        }
        return xml + "</itemsinfo>";
    }
    if (command == "itemsdata") {
        std::string xml = "<itemsdata error=\"0\">";
        for (const auto& child : children) {
            const long id = number(child, "itemid");
            // Creates the item with zero counts if the id is new. Entries are applied in order, so
            // a repeated id builds on the earlier result.
            Item& item = items_[id];
            const long count = number(child, "itemcount");
            // With a count of 5 and an itemcount of 3, operator 0 gives 3, operator 1 gives 8 and
            // operator 2 gives 2. A missing operator reads as 0 and a missing itemcount as 0; the
            // count may go below zero.
            switch (number(child, "operator")) {
                case 0: item.count = count; break;
                case 1: item.count += count; break;
                case 2: item.count -= count; break;
                default: break;
            }
            // A missing itemattr keeps the present value.
            item.attr = number(child, "itemattr", item.attr);
            item.upTime = serverTime_;
            xml += itemXml(id, item);
        }
        return xml + "</itemsdata>";
    }
    // Any other operation: success with its packet count echoed and two list items.
    return "<" + command + " error=\"0\" pkcount=\"" + attributes.at("pkcount") + "\" service=\"" +
           request.serviceNamespace + "\"><entry n=\"1\"/><entry n=\"2\"/></" + command + ">";
}

std::string SoapFixtureServer::itemXml(long id, const Item& item) const {
    return "<item ITEM_ID=\"" + std::to_string(id) + "\" ITEM_CNT=\"" + std::to_string(item.count) + "\" ITEM_TYPE=\"" +
           std::to_string(item.type) + "\" ITEM_ATTR=\"" + std::to_string(item.attr) + "\" UP_TIME=\"" + item.upTime +
           "\"/>";
}

}  // namespace ov::hub::testing
