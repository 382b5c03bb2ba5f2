#pragma once
// The daily purchase-count reset: at each 19:00 local boundary the gold and
// fate purchases allowed go back to 99 and the used counts to 0, on the hub
// data layer; checked at start and on every resume.

#include <functional>
#include <optional>

#include "platform/json/json_util.h"

namespace plat {
class App;
}

namespace ov::systemevent {

// The counters the reset reads and writes.
struct PurchaseCounts {
    std::optional<double> goldBoughtTime, fateBoughtTime;
    int canBuyGoldCount = 0, canBuyFateCount = 0;
    int buyGoldUsedCount = 0, buyFateUsedCount = 0;
};

// What the reset needs of the hub data layer.
class PurchaseData {
public:
    virtual ~PurchaseData() = default;
    virtual void syncServerTime(std::function<void()> done) = 0;
    virtual double getTimeSeconds() const = 0;
    virtual plat::Json getAgitUploadTable() const = 0;
    virtual void uploadObjects(const plat::Json& records) = 0;

    PurchaseCounts& purchases() { return purchases_; }
    const PurchaseCounts& purchases() const { return purchases_; }

private:
    PurchaseCounts purchases_;
};

// Whether a `hour`:00 local boundary lies between the last purchase and now.
bool checkIfReset(double lastPurchase, double now, int hour = 19);
// Resets what a boundary has passed for and uploads the hideout record then.
void resets(PurchaseData& data);
// Syncs and resets now and on every resume of the app's loop.
void initialize(plat::App& app, PurchaseData& data);

}  // namespace ov::systemevent
