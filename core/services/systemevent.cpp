/*
 * Restores the daily purchase counts once a local-time boundary has passed. initialize() syncs the
 * server time at start and on each resume, and resets() runs when the sync reports done, so that
 * it works with the synced clock. The data object is captured by reference and must outlive those
 * callbacks.
 */
#include "core/services/systemevent.h"

#include <ctime>

#include "platform/app/app.h"

namespace ov::systemevent {

// With hour 19 and now at 10:00, a purchase at 18:00 yesterday precedes yesterday's boundary b0,
// giving true; one at 20:00 yesterday gives false until 19:00 today.
bool checkIfReset(double lastPurchase, double now, int hour) {
    std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime work out whether daylight saving applies.
    local.tm_isdst = -1;
    double b1 = static_cast<double>(std::mktime(&local));
    double b0 = b1 - 86400;
    return (lastPurchase < b0 && b0 < now) || (lastPurchase < b1 && b1 < now);
}

void resets(PurchaseData& data) {
    const double now = data.getTimeSeconds();
    PurchaseCounts& counts = data.purchases();
    bool reset = false;
    if (counts.goldBoughtTime && checkIfReset(*counts.goldBoughtTime, now)) {
        counts.canBuyGoldCount = 99;
        counts.buyGoldUsedCount = 0;
        // Moving the time to now keeps the same boundary from resetting the counts again.
        counts.goldBoughtTime = now;
        reset = true;
    }
    if (counts.fateBoughtTime && checkIfReset(*counts.fateBoughtTime, now)) {
        counts.canBuyFateCount = 99;
        counts.buyFateUsedCount = 0;
        counts.fateBoughtTime = now;
        reset = true;
    }
    if (reset) data.uploadObjects(plat::Json::array({data.getAgitUploadTable()}));
}

void initialize(plat::App& app, PurchaseData& data) {
    data.syncServerTime([&data] { resets(data); });
    app.addSystemListener([&data](const plat::SystemEvent& event) {
        if (event.type == plat::SystemEventType::ApplicationResume) data.syncServerTime([&data] { resets(data); });
    });
}

}  // namespace ov::systemevent
