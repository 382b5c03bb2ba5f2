#pragma once
// Local notifications: cancel every scheduled note; schedule one after a
// number of seconds with a text and an icon badge. The desktop has none and
// only keeps what is scheduled, so a developer can look.

#include <string>
#include <vector>

namespace plat {

struct ScheduledNote {
    double afterSeconds = 0;
    std::string text;
    int badge = 1;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void cancelAll() = 0;
    virtual void schedule(double afterSeconds, const std::string& text, int badge) = 0;
};

// Keeps the notes that would stand; the desktop stand-in and the tests' fake.
class RecordingNotifications : public NotificationService {
public:
    void cancelAll() override {
        scheduled.clear();
        ++cancellations;
    }
    void schedule(double afterSeconds, const std::string& text, int badge) override {
        scheduled.push_back({afterSeconds, text, badge});
    }

    std::vector<ScheduledNote> scheduled;
    int cancellations = 0;
};

using DesktopNotifications = RecordingNotifications;
using FakeNotifications = RecordingNotifications;

}  // namespace plat
