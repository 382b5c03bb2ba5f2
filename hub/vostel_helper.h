#pragma once
// vostelHelper: ChargeItem, a hub item that gains one unit every fixed number
// of seconds up to a cap, kept in step with the hub; and convertUnixTimestamp,
// the reader of the hub's time texts.
//
// The progress toward the next unit lives on the hub in a second item (the
// time item): its ITEM_ATTR holds the whole seconds already run at its
// UP_TIME. The counter estimates the hub's clock from the reply time and the
// local millisecond clock; its owner calls update() as often as it likes.

#include "hub/vostel.h"
#include "platform/app/clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace ov::hub {

struct HubTime {
    std::int64_t seconds = 0;  // since the epoch, the text read as local time
    std::int64_t milliseconds = 0;  // the fraction digits as a whole number

    std::int64_t totalMilliseconds() const { return seconds * 1000 + milliseconds; }
};

// "YYYY-MM-DD hh:mm:ss", optionally followed by one separator and fraction
// digits, found anywhere in the text; nothing when no such stretch is there.
std::optional<HubTime> convertUnixTimestamp(std::string_view text);

using DebugLog = std::function<void(std::string_view)>;

class ChargeItem {
public:
    enum UpdateState {
        UPDATE_STATE_NONE = 0,  // no whole charge has passed
        UPDATE_STATE_MAXCOUNT = 1,  // the count is at the cap
        UPDATE_STATE_WITHOUTSYNC = 3,  // whole charges were added and sent to the hub
        UPDATE_STATE_SYNC = 4,  // reserved; no path returns it
        UPDATE_STATE_INIT = 5,  // not loaded yet
    };

    // Sends the item-info request at once. The hub client must be logged in
    // for it to go out; otherwise the counter stays unloaded until sync().
    // The clock is the game's millisecond clock; both must outlive the counter.
    // Throws std::invalid_argument when chargeSec is below 1.
    ChargeItem(Vostel& hub, const plat::Clock& clock, long baseItemId, long timeItemId, long chargeSec = 1,
               long itemMaxCount = 1, DebugLog log = {});
    ChargeItem(const ChargeItem&) = delete;
    ChargeItem& operator=(const ChargeItem&) = delete;

    // False (and unchanged) for less than one second per charge.
    bool setChargeSec(long seconds);
    long getChargeSec() const { return chargeSec_; }
    void setItemMaxCount(long cap) { itemMaxCount_ = cap; }  // 0: no cap
    long getItemMaxCount() const { return itemMaxCount_; }

    const HubRecord* getItem() const { return baseItem_ ? &*baseItem_ : nullptr; }
    long getItemCount() const;
    long getRemainTime() const;  // seconds to the next charge; 0 unloaded or at the cap
    bool isLoaded() const { return loaded_; }

    UpdateState update();
    // Sends an add of `charges` with `remainderSeconds` toward the next one.
    void netUpdate(long charges, long remainderSeconds);
    // Asks the hub to add n (subtract when negative). False when unloaded,
    // when n is 0 or would take the count below 0; true when sent. The local
    // count follows the hub's reply.
    bool addItemCount(long n);
    // Shows n at once and sends it. False when unloaded.
    bool setItemCount(long n);
    bool sync();
    // Seconds until the cap; nothing when unloaded, at the cap or uncapped.
    std::optional<long> getDiffToFull() const;

private:
    enum Operator { SetTo = 0, Add = 1, Subtract = 2 };

    void requestItemInfo();
    void onItemInfo(const HubEvent& event);
    void sendChange(Operator op, long count, long seconds);
    void onChangeReply(const HubEvent& event);
    bool atCap() const;
    long secondsIntoCharge() const;
    void debug(std::string_view line) const;
    std::int64_t clockMs() const;

    Vostel& hub_;
    const plat::Clock& clock_;
    long baseItemId_;
    long timeItemId_;
    long chargeSec_;
    long itemMaxCount_;
    DebugLog log_;

    std::optional<HubRecord> baseItem_;
    std::optional<HubRecord> timeItem_;
    std::int64_t nowDate_ = 0;  // estimated hub time, ms
    std::int64_t oldDate_ = 0;  // hub time at which the current charge began, ms
    std::int64_t oldTimeMillis_ = 0;  // local clock at the last advance
    bool loaded_ = false;
    // Replies that arrive after the counter is gone find this expired.
    std::shared_ptr<ChargeItem*> self_ = std::make_shared<ChargeItem*>(this);
};

}  // namespace ov::hub
