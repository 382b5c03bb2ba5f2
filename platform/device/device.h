#pragma once
// Device facts and the small system calls. On the desktop the phone-only
// calls (vibrate, badge, idle timer, store page) are recorded, not performed,
// so tests and bug reports can see them.

#include <string>
#include <vector>

namespace plat {

struct DeviceConfig {
    std::string documentsDirectory;
    std::string resourceDirectory;  // the application's own assets/
    std::string temporaryDirectory;
    std::string platformName = "linux";
    std::string model = "desktop";
    std::string appVersion = "1.45";
    bool simulator = false;
};

class Device {
public:
    // Creates the documents directory when missing, and makes the temporary
    // directory private (see makePrivateDirectory: it may end up elsewhere).
    explicit Device(DeviceConfig config);

    const std::string& documentsDirectory() const { return config_.documentsDirectory; }
    const std::string& resourceDirectory() const { return config_.resourceDirectory; }
    const std::string& temporaryDirectory() const { return config_.temporaryDirectory; }
    const std::string& platformName() const { return config_.platformName; }
    const std::string& model() const { return config_.model; }
    const std::string& appVersion() const { return config_.appVersion; }
    bool isSimulator() const { return config_.simulator; }

    // Generated once, then kept in the documents directory.
    std::string deviceId();

    void openURL(const std::string& url) { record("openURL " + url); }
    void vibrate() { record("vibrate"); }
    void setIdleTimer(bool enabled) { record(std::string("idleTimer ") + (enabled ? "on" : "off")); }
    void setIconBadge(int number) { record("iconBadge " + std::to_string(number)); }
    void setStatusBarHidden(bool hidden) { record(std::string("statusBar ") + (hidden ? "hidden" : "shown")); }

    const std::vector<std::string>& recordedCalls() const { return calls_; }

private:
    void record(std::string call) { calls_.push_back(std::move(call)); }

    DeviceConfig config_;
    std::string deviceId_;
    std::vector<std::string> calls_;
};

}  // namespace plat
