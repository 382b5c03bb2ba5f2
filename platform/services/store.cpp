#include "platform/services/store.h"

namespace plat {

const char* StoreTransaction::stateName() const {
    switch (state) {
        case TransactionState::Purchased: return "purchased";
        case TransactionState::Refunded: return "refunded";
        case TransactionState::Restored: return "restored";
        case TransactionState::Cancelled: return "cancelled";
        case TransactionState::Consumed: return "consumed";
        case TransactionState::Failed: return "failed";
    }
    return "failed";
}

void DesktopStore::report(StoreTransaction transaction) {
    later_.run(0, [this, transaction = std::move(transaction)] {
        if (listener_) listener_(transaction);
    });
}

void DesktopStore::purchase(const std::string& productId) {
    StoreTransaction t;
    t.productId = productId;
    if (development_) {
        t.state = TransactionState::Purchased;
        t.receipt = kDevelopmentReceiptPrefix + productId + ":" + std::to_string(++receipts_);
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
        t.receipt = kDevelopmentReceiptPrefix + productId + ":" + std::to_string(receipts_);
    } else {
        t.errorText = "There is no store on this device.";
    }
    report(std::move(t));
}

void FakeStore::init(StoreListener listener) {
    calls.push_back("init");
    listener_ = std::move(listener);
}

void FakeStore::report(TransactionState state, const std::string& productId, const std::string& receipt,
                       const std::string& errorText) {
    if (listener_) listener_({state, productId, receipt, errorText});
}

}  // namespace plat
