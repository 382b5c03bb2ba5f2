#pragma once
// The store page of the game and leaving the application. The desktop
// records the store page it would open (through the device's recorded calls)
// and ends the frame loop on exit.

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/device/device.h"

namespace plat {

struct StorePage {
    std::string iosAppId;
    std::string androidPackage;
    std::string store;  // "google", "apple"
};

class SystemService {
public:
    virtual ~SystemService() = default;
    virtual void showStorePage(const StorePage& page) = 0;
    virtual void exit() = 0;
};

class DesktopSystem : public SystemService {
public:
    DesktopSystem(App& app, Device& device) : app_(app), device_(device) {}
    void showStorePage(const StorePage& page) override {
        device_.openURL("store:" + page.store + "/" + (page.store == "apple" ? page.iosAppId : page.androidPackage));
    }
    void exit() override { app_.requestExit(); }

private:
    App& app_;
    Device& device_;
};

class FakeSystem : public SystemService {
public:
    void showStorePage(const StorePage& page) override { storePages.push_back(page); }
    void exit() override { ++exits; }
    std::vector<StorePage> storePages;
    int exits = 0;
};

}  // namespace plat
