#pragma once
// vosteldb: the hub data layer, one object that the daily purchase-count
// reset, the hideout level helper and the roll book read and write. Each
// sees the part it needs: the reset its purchase data, the roll book its
// attendance, the hideout helper its `items`. It keeps no store of its own:
// the server time and the hideout come from the gateway's player state.

#include <functional>

#include "core/services/systemevent.h"
#include "platform/json/json_util.h"

namespace ov {

class RecordSource;

// What the roll book reads and writes of the hub data layer.
struct Attendance {
    bool rolledToday = false;
    int rolledCount = 1;
    bool rollBookShowed = false;
};

class VostelDb : public systemevent::PurchaseData {
public:
    explicit VostelDb(RecordSource& source);

    // The server clock is the gateway's; known at once.
    void syncServerTime(std::function<void()> done) override;
    double getTimeSeconds() const override;
    // {agitLevel, agitExp} of the hideout in the player state.
    plat::Json items() const;
    plat::Json getAgitUploadTable() const override { return items(); }
    // The backend keeps the hideout itself; there is nothing to upload.
    void uploadObjects(const plat::Json&) override {}

    Attendance& attendance() { return attendance_; }

private:
    RecordSource& source_;
    Attendance attendance_;
};

}  // namespace ov
