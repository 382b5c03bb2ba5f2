/*
 * Carries an in-app purchase from the store's transaction to the backend's credit. purchase()
 * notes the waiting caller and asks the store; onTransaction() keeps the receipt, and deliver()
 * sends it through the gateway call for its product and drops it once the credit is answered. The
 * kept list in the storage box outlives a run, while pending_ and inFlight_ live in memory only.
 * initialize() must come before purchase(), because it fills the product ids that purchase() and
 * deliver() look up.
 */
#include "screens/shop/store.h"

#include <algorithm>

#include "core/console.h"
#include "platform/app/error.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/box.h"

namespace ov {

using plat::Json;
using plat::TransactionState;

namespace {

// A part's position is its product index, so the order must agree with kLevelPackage (0),
// kMonthlyPass (1) and kRebirthElixir (8), and with the iOS list below.
const char* const kAndroidParts[] = {"lvuppkg", "monthly", "tier6", "tier5", "tier4",
                                     "tier3",   "tier2",   "tier1", "brew"};
// Same order as the Android list, but tier 1 is spelled "tier_1" here, so the two lists cannot be
// merged.
const char* const kIosParts[] = {"lvuppkg", "monthly", "tier6", "tier5", "tier4", "tier3", "tier2", "tier_1", "brew"};

// The values index the rows of kKorean and kEnglish, so a new notice needs a row at the same
// position in both.
enum Notice { Thanks, Cancelled, Failed, CannotBuy };

struct NoticeText {
    const char* title;
    const char* text;
};
const NoticeText kKorean[] = {
    {"구매해주셔서 감사합니다", "Ostravine를 더 좋은 세계로 만드는데\n소중히 사용하겠습니다."},
    {"구매취소", "취소되었습니다."},
    {"구매실패", "구매에 실패하였습니다. \n %s"},
    {"구매실패", "기기 설정을 확인해 주세요."},
};
const NoticeText kEnglish[] = {
    {"Thank you very much\nfor your purchase.", "You just helped making\nOstravine a better realm!"},
    {"Note", "Purchase canceled."},
    {"Note", "Purchase failed\n %s"},
    {"Note", "Please check your\ndevice setting."},
};

// The backend's answer to a receipt it credited to this player before.
bool alreadyCredited(const Json& reply) {
    // Looks for response.result.alreadyCredited. A missing level or a flag that is not a boolean
    // counts as false, so the buyer is thanked.
    const Json* response = plat::field(reply, "response");
    const Json* result = response ? plat::field(*response, "result") : nullptr;
    const Json* flag = result ? plat::field(*result, "alreadyCredited") : nullptr;
    return flag && flag->is_boolean() && flag->get<bool>();
}

constexpr double kRestoreDelayMs = 100;
constexpr double kLoginWatchMs = 1000;

}  // namespace

StorePlatform StoreClient::platformOf(plat::Runtime& runtime) {
    // The simulator is ruled out first, so a store service plugged in there is still not used.
    if (runtime.device().isSimulator() || runtime.settings().flag("simulator")) return StorePlatform::None;
    if (!runtime.services().store) return StorePlatform::None;
    return runtime.device().platformName() == "ios" ? StorePlatform::Ios : StorePlatform::Android;
}

// Without a service the platform becomes None whatever was passed, which lets the other methods
// use service_ unchecked once platform_ is not None.
StoreClient::StoreClient(plat::Runtime& runtime, ModuleNetwork& network, plat::StoreService* service,
                         StorePlatform platform, std::string suffix)
    : runtime_(runtime),
      network_(network),
      service_(service),
      platform_(service ? platform : StorePlatform::None),
      suffix_(std::move(suffix)) {}

// Both timer callbacks use this client, so neither may fire after it is gone.
StoreClient::~StoreClient() {
    restoreTimer_.cancel();
    loginWatch_.cancel();
}

void StoreClient::initialize() {
    if (platform_ == StorePlatform::None) return;
    service_->init(alive_, [this](const plat::StoreTransaction& t) { onTransaction(t); });
    // Cleared first so that a second call does not append the ids again and shift what indexOf()
    // finds.
    identifiers_.clear();
    for (const char* part : platform_ == StorePlatform::Ios ? kIosParts : kAndroidParts)
        identifiers_.push_back(part + suffix_);
    // Both timers are kept as members so that the destructor can cancel them.
    restoreTimer_ =
        runtime_.app().performWithDelay(alive_, kRestoreDelayMs, [this](const plat::TimerEvent&) { restore(); });
    // Receipts kept from an earlier run go out once the backend knows the player.
    loginWatch_ = runtime_.app().performWithDelay(
        alive_, kLoginWatchMs,
        [this](const plat::TimerEvent&) {
            // The timer repeats every second until a login is seen, then cancels itself, so the
            // kept receipts are sent from here once.
            if (!loggedIn()) return;
            loginWatch_.cancel();
            sendKept();
        },
        0);
}

bool StoreClient::loggedIn() const { return network_.getLoggedIn(); }

void StoreClient::restore() {
    if (platform_ == StorePlatform::Android) service_->restore();
}

std::optional<int> StoreClient::indexOf(const std::string& productId) const {
    auto it = std::find(identifiers_.begin(), identifiers_.end(), productId);
    if (it == identifiers_.end()) return std::nullopt;
    return static_cast<int>(it - identifiers_.begin());
}

void StoreClient::notice(int which, const std::string& detail) {
    // Any language other than English gets the Korean texts. Only the Failed rows have a %s for
    // the detail.
    const NoticeText& n = (network_.getLanguage() == kLanguageEnglish ? kEnglish : kKorean)[which];
    network_.ui().showPopup(n.title, fillText(n.text, {detail}), {});
}

// Without a store the id list is empty, so every index is unknown and the caller gets the
// CannotBuy notice and its done at once.
void StoreClient::purchase(int index, Done done) {
    const bool known = index >= 0 && index < static_cast<int>(identifiers_.size());
    if (platform_ == StorePlatform::None || !known || !service_->canMakePurchases()) {
        notice(CannotBuy);
        if (done) done();
        return;
    }
    // Set before the store is called, so that a transaction reported during the call already finds
    // its caller.
    pending_ = {identifiers_[static_cast<std::size_t>(index)], std::move(done), true};
    service_->purchase(pending_.productId);
}

// Transactions of other products, such as a receipt from an earlier run, leave the waiting caller
// alone.
void StoreClient::settle(const std::string& productId) {
    if (!pending_.open || pending_.productId != productId) return;
    pending_.open = false;
    // The callback is moved out and the purchase closed before it runs, so done may start the next
    // purchase and is not called twice.
    Done done = std::move(pending_.done);
    if (done) done();
}

void StoreClient::onTransaction(const plat::StoreTransaction& t) {
    bool finished = false;
    switch (t.state) {
        case TransactionState::Purchased:
            // The receipt is stored before the store is told to consume or finish, because after
            // that the store may not report the purchase again.
            keep(t.productId, t.receipt);
            if (platform_ == StorePlatform::Android) {
                // On Android the receipt is sent only when the Consumed transaction follows; on
                // iOS it is sent right here.
                service_->consumePurchase(t.productId);
            } else {
                service_->finishTransaction(t);
                finished = true;
                deliverOrFail(t);
            }
            break;
        case TransactionState::Consumed:
            // Normally kept since Purchased already; keep() ignores a receipt it holds, so this
            // covers a Consumed that arrives alone.
            keep(t.productId, t.receipt);
            deliverOrFail(t);
            break;
        case TransactionState::Restored:
        // Nothing is credited or announced for these; they are only finished below.
        case TransactionState::Refunded: break;
        case TransactionState::Cancelled:
            notice(Cancelled);
            settle(t.productId);
            break;
        case TransactionState::Failed:
        default:
            notice(Failed, t.errorText);
            settle(t.productId);
            break;
    }
    // The iOS purchase was finished in its own branch, before delivery, and must not be finished
    // twice.
    if (!finished) service_->finishTransaction(t);
}

// Gives a copy, or an empty array when nothing usable is stored; a change to it counts only after
// store().
Json StoreClient::kept() const {
    std::optional<Json> list = runtime_.boxes().box(kBoxName).get(kKeptKey);
    return list && list->is_array() ? *list : Json::array();
}

void StoreClient::keep(const std::string& productId, const std::string& receipt) {
    // Receipts identify the entries, so an empty one is not kept. A known one returns early and
    // its send count stays as it was.
    if (receipt.empty()) return;
    Json list = kept();
    for (const Json& entry : list)
        if (entry.value("receipt", "") == receipt) return;
    list.push_back({{"productId", productId}, {"receipt", receipt}, {"sends", 0}});
    store(std::move(list));
}

void StoreClient::store(plat::Json list) {
    plat::Box& box = runtime_.boxes().box(kBoxName);
    box.set(kKeptKey, std::move(list));
    // Written out at once, so that the list survives a crash right after the change.
    box.save();
}

void StoreClient::drop(const std::string& receipt) {
    Json list = kept();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& entry) { return entry.value("receipt", "") == receipt; }),
               list.end());
    store(std::move(list));
}

void StoreClient::countSend(const std::string& receipt, int sends) {
    Json list = kept();
    for (Json& entry : list)
        if (entry.value("receipt", "") == receipt) entry["sends"] = sends;
    store(std::move(list));
}

void StoreClient::sendKept() {
    // deliver() handles all receipts of a product, so it is called once per product: entries for
    // A, A and B give two calls.
    std::vector<std::string> products;
    for (const Json& entry : kept()) {
        const std::string product = entry.value("productId", "");
        if (std::find(products.begin(), products.end(), product) == products.end()) products.push_back(product);
    }
    for (const std::string& product : products) deliver(product);
}

void StoreClient::deliverOrFail(const plat::StoreTransaction& t) {
    // The search is by product, so an older receipt of the same product is enough to start a
    // delivery.
    for (const Json& entry : kept())
        if (entry.value("productId", "") == t.productId) return deliver(t.productId);
    // A completed purchase without a receipt cannot be credited; the buyer is not left waiting.
    notice(Failed, t.errorText);
    settle(t.productId);
}

void StoreClient::deliver(const std::string& productId) {
    // Copied out first, because drop() and countSend() rewrite the stored list during the loop
    // below.
    std::vector<std::pair<std::string, int>> receipts;
    for (const Json& entry : kept())
        if (entry.value("productId", "") == productId)
            receipts.emplace_back(entry.value("receipt", ""), entry.value("sends", 0));
    for (const auto& [receipt, sends] : receipts) {
        // One request per receipt and run: the backend takes each receipt once.
        if (std::find(inFlight_.begin(), inFlight_.end(), receipt) != inFlight_.end()) continue;
        const std::optional<int> index = indexOf(productId);
        // Sends are counted from 0, so the fifth send stores 5 and the next attempt finds 5 >=
        // kMaxSends and drops the receipt.
        if (!index || sends >= kMaxSends) {
            consolePrint("store: a purchase of " + productId + " could not be credited and is given up");
            drop(receipt);
            continue;
        }
        // Counted before the request goes out, so that a send cut off by a crash counts as well.
        countSend(receipt, sends + 1);
        inFlight_.push_back(receipt);
        // The receipt is captured by value, since the loop's list is gone when a later reply
        // arrives.
        auto credited = [this, productId, sent = receipt](const Json& reply) {
            inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), sent), inFlight_.end());
            drop(sent);
            // A re-sent receipt whose first reply was lost: credited then, nothing to thank for now.
            if (!alreadyCredited(reply)) notice(Thanks);
            settle(productId);
        };
        // The level package and the elixir have calls of their own; indices 1 to 7 share one call
        // and pass the index along.
        if (*index == kLevelPackage) {
            network_.cloud().lvPkgPurchase(alive_, receipt, credited);
        } else if (*index == kRebirthElixir) {
            network_.cloud().brewPurchase(alive_, receipt, credited);
        } else {
            network_.cloud().cashPurchase(alive_, *index, receipt, credited);
        }
    }
}

}  // namespace ov
