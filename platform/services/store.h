#pragma once
// In-app purchases. The phone's store reports every transaction to the
// listener given to init. On the desktop there is no store: a purchase fails
// at once (next frame), unless the settings ask for development purchases,
// which succeed with a receipt marked as a development receipt.

#include <functional>
#include <string>
#include <vector>

#include "platform/app/owner.h"
#include "platform/services/later.h"

namespace plat {

enum class TransactionState { Purchased, Refunded, Restored, Cancelled, Consumed, Failed };

struct StoreTransaction {
    TransactionState state = TransactionState::Failed;
    std::string productId;
    std::string receipt;
    std::string errorText;
    // "purchased", "refunded", "restored", "cancelled", "consumed", "failed"
    const char* stateName() const;
};

using StoreListener = std::function<void(const StoreTransaction&)>;

class StoreService {
public:
    virtual ~StoreService() = default;
    // Reports reach the listener only while its owner lives.
    void init(const Owner& owner, StoreListener listener) { listen(owner.guard(std::move(listener))); }
    virtual bool canMakePurchases() const = 0;
    virtual void purchase(const std::string& productId) = 0;
    // Reports "consumed" for the product when done.
    virtual void consumePurchase(const std::string& productId) = 0;
    virtual void finishTransaction(const StoreTransaction& transaction) = 0;
    virtual void restore() = 0;

protected:
    virtual void listen(StoreListener listener) = 0;
};

class DesktopStore : public StoreService {
public:
    static constexpr const char* kDevelopmentReceiptPrefix = "development-receipt:";
    DesktopStore(App& app, bool developmentPurchases);

    bool canMakePurchases() const override { return true; }
    void purchase(const std::string& productId) override;
    void consumePurchase(const std::string& productId) override;
    void finishTransaction(const StoreTransaction&) override {}
    void restore() override {}

private:
    void listen(StoreListener listener) override { listener_ = std::move(listener); }
    void report(StoreTransaction transaction);

    Later later_;
    bool development_;
    std::string run_;
    int receipts_ = 0;
    StoreListener listener_;
};

// Records every call; the test reports transactions by hand.
class FakeStore : public StoreService {
public:
    bool canMakePurchases() const override { return purchasesAllowed; }
    void purchase(const std::string& productId) override { calls.push_back("purchase " + productId); }
    void consumePurchase(const std::string& productId) override { calls.push_back("consume " + productId); }
    void finishTransaction(const StoreTransaction& t) override { calls.push_back("finish " + t.productId); }
    void restore() override { calls.push_back("restore"); }

    // Delivers a report to the listener now.
    void report(TransactionState state, const std::string& productId, const std::string& receipt = "",
                const std::string& errorText = "");

    bool purchasesAllowed = true;
    std::vector<std::string> calls;

private:
    void listen(StoreListener listener) override;
    StoreListener listener_;
};

}  // namespace plat
