/*
 * Keeps the count of an item that gains one unit per period and reports changes to the hub. The
 * constructor asks for the base item and the time item; until onItemInfo has accepted both,
 * loaded_ is false, counts read as zero and changes are refused. From then on, update has to be
 * called again and again to turn elapsed time into units and send them. nowDate_ is the hub's time
 * at the last update, oldTimeMillis_ the local clock at that moment, and oldDate_ the start of the
 * running charge.
 */
#include "hub/vostel_helper.h"

#include <cmath>
#include <ctime>
#include <regex>
#include <stdexcept>
#include <string>

namespace ov::hub {
namespace {

constexpr long kItemInfoCategory = 2;
constexpr std::size_t kLongestTimeText = 64;

// Rounds down, where C++ division rounds toward zero: -7 by 2 gives -4, and floorMod then gives 1.
// A charge start lying ahead of the current time thus never yields negative seconds. b must not be
// zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

std::optional<long> numberField(const HubRecord& record, const std::string& name) {
    const auto found = record.find(name);
    if (found == record.end()) return std::nullopt;
    return parseWholeNumber(found->second);
}

// The last item of the reply whose ITEM_ID is the given id.
const HubRecord* lastItemWithId(const std::vector<HubRecord>& items, long id) {
    const HubRecord* match = nullptr;
    for (const auto& item : items) {
        if (numberField(item, "ITEM_ID") == id) match = &item;
    }
    return match;
}

}  // namespace

std::optional<HubTime> convertUnixTimestamp(std::string_view text) {
    static const std::regex pattern(R"((\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+)(?:.(\d+))?)");
    // The matcher recurses per character: a time text is short, anything long is no time.
    if (text.size() > kLongestTimeText) return std::nullopt;
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(text.begin(), text.end(), m, pattern)) return std::nullopt;
    try {
        std::tm local{};
        // The pattern lets only digits through, so std::stoi can fail just by overflow, and hour,
        // minute and second need no lower bound.
        const int year = std::stoi(m.str(1)), month = std::stoi(m.str(2)), day = std::stoi(m.str(3));
        const int hour = std::stoi(m.str(4)), minute = std::stoi(m.str(5)), second = std::stoi(m.str(6));
        // A field out of its range is no date (mktime would quietly carry it over).
        if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
            second > 60) {
            return std::nullopt;
        }
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;  // the system decides daylight saving
        // Read in the machine's own time zone. ChargeItem uses only differences of such times, so
        // the zone cancels out while its offset is the same for both.
        const std::time_t seconds = std::mktime(&local);
        if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
        const std::int64_t milliseconds = m[7].matched ? std::stoll(m.str(7)) : 0;
        return HubTime{static_cast<std::int64_t>(seconds), milliseconds};
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

ChargeItem::ChargeItem(Vostel& hub, const plat::Clock& clock, long baseItemId, long timeItemId, long chargeSec,
                       long itemMaxCount, DebugLog log)
    : hub_(hub),
      clock_(clock),
      baseItemId_(baseItemId),
      timeItemId_(timeItemId),
      chargeSec_(chargeSec),
      itemMaxCount_(itemMaxCount),
      log_(std::move(log)) {
    // The period is a divisor in update and secondsIntoCharge, so zero must never get in;
    // setChargeSec guards it too.
    if (chargeSec_ < 1) throw std::invalid_argument("ChargeItem: less than one second per charge");
    debug("chargeItem created");
    requestItemInfo();
}

bool ChargeItem::setChargeSec(long seconds) {
    if (seconds < 1) return false;
    // The running charge keeps its start: below the cap and 90 seconds in, a change from 120 to 60
    // makes the next update grant one unit, with 30 seconds left over.
    chargeSec_ = seconds;
    return true;
}

long ChargeItem::getItemCount() const {
    if (!baseItem_) return 0;
    return numberField(*baseItem_, "ITEM_CNT").value_or(0);
}

// A maximum of 0 means no cap.
bool ChargeItem::atCap() const { return itemMaxCount_ != 0 && getItemCount() >= itemMaxCount_; }

long ChargeItem::secondsIntoCharge() const {
    // A full period here makes getRemainTime give 0 at the cap, and sendChange wraps it to 0
    // seconds of progress.
    if (atCap()) return chargeSec_;
    // The time since the last update is added without being stored, so the answer is current
    // between updates.
    const std::int64_t now = nowDate_ + (clockMs() - oldTimeMillis_);
    return static_cast<long>(floorMod(floorDiv(now - oldDate_, 1000), chargeSec_));
}

long ChargeItem::getRemainTime() const {
    if (!loaded_) return 0;
    return chargeSec_ - secondsIntoCharge();
}

ChargeItem::UpdateState ChargeItem::update() {
    if (!loaded_) return UPDATE_STATE_INIT;
    const std::int64_t t = clockMs();
    // Both values must move together, or the same stretch of time would be counted twice.
    nowDate_ += t - oldTimeMillis_;
    oldTimeMillis_ = t;
    if (atCap()) {
        // Held at the cap, the charge start follows the clock: the next unit
        // comes a whole period after the count drops.
        oldDate_ = nowDate_;
        return UPDATE_STATE_MAXCOUNT;
    }
    // With a period of 60, 130 seconds give 2 units and a remainder of 10: a count of 3 becomes 5,
    // and the new charge began 10 seconds ago.
    const std::int64_t elapsedSeconds = floorDiv(nowDate_ - oldDate_, 1000);
    long charges = static_cast<long>(floorDiv(elapsedSeconds, chargeSec_));
    if (charges <= 0) return UPDATE_STATE_NONE;

    const long count = getItemCount();
    long newCount = count + charges;
    if (itemMaxCount_ != 0 && newCount > itemMaxCount_) {
        // The hub is told only what fits: 2 units on a count of 3 with a cap of 4 are sent as 1.
        // As atCap was false, at least 1 is left.
        charges = itemMaxCount_ - count;
        newCount = itemMaxCount_;
    }
    const long remainder = static_cast<long>(floorMod(elapsedSeconds, chargeSec_));
    (*baseItem_)["ITEM_CNT"] = std::to_string(newCount);
    (*timeItem_)["ITEM_ATTR"] = std::to_string(remainder);
    // The part of a second beyond the whole seconds is dropped here.
    oldDate_ = nowDate_ - std::int64_t(remainder) * 1000;
    netUpdate(charges, remainder);
    return UPDATE_STATE_WITHOUTSYNC;
}

void ChargeItem::netUpdate(long charges, long remainderSeconds) { sendChange(Add, charges, remainderSeconds); }

// The local count waits for the hub's reply. True means the change was passed on, not that the hub
// accepted it; with a count of 3, -4 is refused.
bool ChargeItem::addItemCount(long n) {
    if (!loaded_ || n == 0 || getItemCount() + n < 0) return false;
    const long seconds = secondsIntoCharge();
    if (n > 0) {
        sendChange(Add, n, seconds);
    } else {
        sendChange(Subtract, -n, seconds);
    }
    return true;
}

bool ChargeItem::setItemCount(long n) {
    if (!loaded_) return false;
    (*baseItem_)["ITEM_CNT"] = std::to_string(n);
    // Worked out after the count is stored, so a count set to the cap sends 0 seconds of progress.
    sendChange(SetTo, n, secondsIntoCharge());
    return true;
}

bool ChargeItem::sync() {
    requestItemInfo();
    return true;
}

std::optional<long> ChargeItem::getDiffToFull() const {
    if (!loaded_ || itemMaxCount_ == 0 || atCap()) return std::nullopt;
    const long missing = itemMaxCount_ - getItemCount();
    // The running charge gives the first missing unit and the others take full periods: 3 missing,
    // a period of 60 and 50 seconds remaining give 2 * 60 + 50 = 170.
    return (missing - 1) * chargeSec_ + getRemainTime();
}

void ChargeItem::requestItemInfo() {
    debug("chargeItem requests item info");
    // The reply may come after this object is gone; the weak pointer then no longer locks and the
    // event is dropped.
    std::weak_ptr<ChargeItem*> self = self_;
    hub_.item().ItemsInfo(
        [self](const HubEvent& event) {
            if (const auto alive = self.lock()) (*alive)->onItemInfo(event);
        },
        kItemInfoCategory, {baseItemId_, timeItemId_});
}

void ChargeItem::onItemInfo(const HubEvent& event) {
    if (event.isError) {
        debug("error");
        return;
    }
    // A reply without a numeric error has an empty optional here, which differs from SUCCESS, so
    // it is ignored.
    if (!event.ended() || !event.vostel || event.vostel->error != SUCCESS) return;
    const HubResult& reply = *event.vostel;
    const HubRecord* base = lastItemWithId(reply.list, baseItemId_);
    const HubRecord* time = lastItemWithId(reply.list, timeItemId_);
    // Filled in two steps: GCC's -Wmaybe-uninitialized misreads an optional made by a conditional.
    std::optional<HubTime> serverTime, upTime;
    if (reply.fields.count("time")) serverTime = convertUnixTimestamp(reply.fields.at("time"));
    if (time && time->count("UP_TIME")) upTime = convertUnixTimestamp(time->at("UP_TIME"));
    const auto secondsRun = time ? numberField(*time, "ITEM_ATTR") : std::nullopt;
    if (!base || !serverTime || !upTime || !secondsRun) {
        debug("error");  // a reply without both items or their times cannot start the clock
        return;
    }
    debug("server time " + std::to_string(serverTime->seconds) + " " + std::to_string(serverTime->milliseconds));
    debug("time item UP_TIME " + std::to_string(upTime->seconds) + " " + std::to_string(upTime->milliseconds));
    nowDate_ = serverTime->totalMilliseconds();
    // ITEM_ATTR is taken as seconds already run at UP_TIME, so the start moves back by them: 20
    // seconds run and an UP_TIME 100 seconds before the server time make 120 elapsed.
    oldDate_ = upTime->totalMilliseconds() - std::int64_t(*secondsRun) * 1000;
    timeItem_ = *time;
    baseItem_ = *base;
    oldTimeMillis_ = clockMs();
    loaded_ = true;
    debug("chargeItem loaded");
}

// Reads both items unchecked, so callers must have tested loaded_.
void ChargeItem::sendChange(Operator op, long count, long seconds) {
    HubFields counted{{"operator", static_cast<int>(op)}, {"itemid", baseItemId_}, {"itemcount", count}};
    if (const auto type = baseItem_->find("ITEM_TYPE"); type != baseItem_->end())
        counted.emplace("itemtype", type->second);
    if (const auto attr = baseItem_->find("ITEM_ATTR"); attr != baseItem_->end())
        counted.emplace("itemattr", attr->second);
    // The second entry stores the charge progress on the time item, wrapped below one period: 60
    // of 60 is sent as 0.
    HubFields progress{{"operator", static_cast<int>(SetTo)},
                       {"itemid", timeItemId_},
                       {"itemcount", 0},
                       {"itemattr", static_cast<long>(floorMod(seconds, chargeSec_))}};
    if (const auto type = timeItem_->find("ITEM_TYPE"); type != timeItem_->end())
        progress.emplace("itemtype", type->second);

    std::weak_ptr<ChargeItem*> self = self_;
    hub_.item().ItemsData(
        [self](const HubEvent& event) {
            if (const auto alive = self.lock()) (*alive)->onChangeReply(event);
        },
        {std::move(counted), std::move(progress)});
}

void ChargeItem::onChangeReply(const HubEvent& event) {
    if (event.isError) {
        debug("error");
        return;
    }
    if (!event.vostel || event.vostel->error != SUCCESS) return;
    // Only the base item's count is taken over from the reply; the charge timing stays as it is.
    for (const auto& item : event.vostel->list) {
        if (numberField(item, "ITEM_ID") != baseItemId_) continue;
        if (const auto count = numberField(item, "ITEM_CNT")) (*baseItem_)["ITEM_CNT"] = std::to_string(*count);
    }
}

std::int64_t ChargeItem::clockMs() const { return static_cast<std::int64_t>(std::floor(clock_.nowMs())); }

void ChargeItem::debug(std::string_view line) const {
    if (log_) log_(line);
}

}  // namespace ov::hub
