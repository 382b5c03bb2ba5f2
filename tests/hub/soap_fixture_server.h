#pragma once
// A small game-hub SOAP service for end-to-end tests, on 127.0.0.1 in the test
// process. It reads requests at any protection level, answers at the same
// level, keeps accounts and items, and can be told to fail or stall a command.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ov::hub::testing {

class SoapFixtureServer {
public:
    struct Item {
        long count = 0;
        long type = 0;
        long attr = 0;
        std::string upTime;
    };

    struct Received {
        std::string serviceNamespace;
        std::string command;
        std::string protection;  // "plain", "S064/", "S128/" or "S128*"
        std::map<std::string, std::string> attributes;
    };

    SoapFixtureServer(std::string secretKey, std::string gameId, std::string password);
    ~SoapFixtureServer();
    SoapFixtureServer(const SoapFixtureServer&) = delete;
    SoapFixtureServer& operator=(const SoapFixtureServer&) = delete;

    int port() const { return port_; }

    void setDelay(const std::string& command, std::chrono::milliseconds delay);
    void setServiceError(const std::string& command, long code);
    void setServerTime(const std::string& time);
    void setItem(long id, Item item);
    Item item(long id) const;
    std::vector<Received> received() const;

private:
    std::string answer(const std::string& serviceNamespace, const std::string& body);
    std::string replyFor(const Received& request, const std::vector<std::map<std::string, std::string>>& children);
    std::string itemXml(long id, const Item& item) const;

    const std::string secretKey_;
    const std::string gameId_;
    const std::string password_;

    mutable std::mutex mutex_;
    std::map<std::string, std::chrono::milliseconds> delays_;
    std::map<std::string, long> serviceErrors_;
    std::map<long, Item> items_;
    std::string serverTime_ = "2024-07-01 12:00:00.000";
    std::string authId_;
    int sessions_ = 0;
    std::vector<Received> received_;

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace ov::hub::testing
