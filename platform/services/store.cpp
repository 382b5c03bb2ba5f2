/*
 * Plays the store's part: the desktop builds a transaction for a purchase or consumption and
 * reports it a frame later, while the fake records calls and reports at once. Development receipts
 * combine the product id, a token drawn once per store object and a purchase counter, to tell
 * apart receipts from different runs.
 */
#include "platform/services/store.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace plat {

namespace {

// 64 bits of the device's entropy mixed with the clock, as 16 hex digits.
std::string runToken() {
    std::random_device device;
    const auto now = static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count());
    const unsigned long long token = (static_cast<unsigned long long>(device()) << 32 ^ device()) ^ now;
    // 16 hex digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", token);
    return text;
}

}  // namespace

DesktopStore::DesktopStore(App& app, bool developmentPurchases)
    : later_(app),
      development_(developmentPurchases),
      run_(runToken()) {}

const char* StoreTransaction::stateName() const {
    switch (state) {
        case TransactionState::Purchased: return "purchased";
        case TransactionState::Refunded: return "refunded";
        case TransactionState::Restored: return "restored";
        case TransactionState::Cancelled: return "cancelled";
        case TransactionState::Consumed: return "consumed";
        case TransactionState::Failed: return "failed";
    }
    // Reached only when state holds a number outside the enumeration.
    return "failed";
}

void DesktopStore::report(StoreTransaction transaction) {
    later_.run(0, [this, transaction = std::move(transaction)] {
        // listener_ is read when the frame comes, so a listener set after the purchase call still
        // gets the report.
        if (listener_) listener_(transaction);
    });
}

void DesktopStore::purchase(const std::string& productId) {
    StoreTransaction t;
    t.productId = productId;
    if (development_) {
        t.state = TransactionState::Purchased;
        // The counter goes up first: the first purchase of "gems" ends in "gems:", the run token
        // and "-1", the next purchase in "-2".
        t.receipt = kDevelopmentReceiptPrefix + productId + ":" + run_ + "-" + std::to_string(++receipts_);
    } else {
        t.state = TransactionState::Failed;
        t.errorText = "There is no store on this device.";
    }
    report(std::move(t));
}

void DesktopStore::consumePurchase(const std::string& productId) {
    StoreTransaction t;
    t.productId = productId;
    if (development_) {
        t.state = TransactionState::Consumed;
        // The counter is not advanced, so the receipt carries the number of the latest purchase,
        // whichever product that was.
        t.receipt = kDevelopmentReceiptPrefix + productId + ":" + run_ + "-" + std::to_string(receipts_);
    } else {
        // The state needs no setting here, as a new StoreTransaction starts as Failed.
        t.errorText = "There is no store on this device.";
    }
    report(std::move(t));
}

void FakeStore::listen(StoreListener listener) {
    // Logged as "init" because callers reach this through StoreService::init.
    calls.push_back("init");
    listener_ = std::move(listener);
}

void FakeStore::report(TransactionState state, const std::string& productId, const std::string& receipt,
                       const std::string& errorText) {
    if (listener_) listener_({state, productId, receipt, errorText});
}

}  // namespace plat
