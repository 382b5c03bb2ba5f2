#pragma once
// store: the in-app purchase client. It buys the game's nine products by
// index through the phone's store, sends each completed purchase's receipt
// to the backend (which verifies it and credits the player once) and turns
// the store's outcomes into notices. A receipt is kept in its own storage
// box from the moment the store reports it until the backend has credited
// it, so a purchase interrupted by a crash or a failed reply is sent again
// at the next start. Receipts go nowhere else: not to the console, the
// remote log, the record file or an error text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/life_token.h"
#include "platform/app/timer.h"
#include "platform/json/json_util.h"
#include "platform/services/store.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

enum class StorePlatform { None, Android, Ios };

class StoreClient {
public:
    using Done = std::function<void()>;
    static constexpr int kLevelPackage = 0;
    static constexpr int kMonthlyPass = 1;
    static constexpr int kRebirthElixir = 8;
    static constexpr const char* kBoxName = "store";
    static constexpr const char* kKeptKey = "receipts";
    // A kept receipt the backend has refused this often is given up.
    static constexpr int kMaxSends = 5;

    // The store of this device: none in the simulator (the settings'
    // "simulator" or the device's), the App Store on "ios", and the
    // Android flow everywhere else a store service is plugged in.
    static StorePlatform platformOf(plat::Runtime& runtime);

    // suffix: the product-id suffix that follows every part name.
    StoreClient(plat::Runtime& runtime, ModuleNetwork& network, plat::StoreService* service, StorePlatform platform,
                std::string suffix);
    ~StoreClient();
    StoreClient(const StoreClient&) = delete;
    StoreClient& operator=(const StoreClient&) = delete;

    // Starts the store and, once the player is logged in, sends the kept receipts.
    void initialize();
    void restore();
    // done runs once: after the thank-you, cancel or failure notice, or at once when nothing can be bought.
    void purchase(int index, Done done);

    StorePlatform platform() const { return platform_; }
    // Product ids by index (empty where there is no store).
    const std::vector<std::string>& identifiers() const { return identifiers_; }
    std::optional<int> indexOf(const std::string& productId) const;
    // The receipts waiting for the backend's credit.
    plat::Json kept() const;
    void sendKept();

private:
    void onTransaction(const plat::StoreTransaction& transaction);
    void deliver(const std::string& productId);
    void deliverOrFail(const plat::StoreTransaction& transaction);
    void keep(const std::string& productId, const std::string& receipt);
    void drop(const std::string& receipt);
    void countSend(const std::string& receipt, int sends);
    void store(plat::Json list);
    void settle(const std::string& productId);
    void notice(int which, const std::string& detail = "");
    bool loggedIn() const;

    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    plat::StoreService* service_;
    StorePlatform platform_;
    std::string suffix_;
    std::vector<std::string> identifiers_;
    struct Pending {
        std::string productId;
        Done done;
        bool open = false;
    } pending_;
    std::vector<std::string> inFlight_;
    plat::TimerHandle restoreTimer_, loginWatch_;
    plat::LifeToken alive_;
};

}  // namespace ov
