#pragma once
// What the older diary screen asks of the earlier generation's globals, as
// interfaces: the network (G_network), the store (G_ice), the popup
// (G_popup), the back-key slot (G_backFunc), its sounds and music, and the
// gold popup's diamond page. The game provides none of them; a host that
// opens the screen hands in its own.

#include <functional>
#include <string>

#include "platform/json/json_util.h"

namespace ov::diary_old {

class Network {
public:
    virtual ~Network() = default;
    // "accDistance" (total distance run) and "diamond".
    virtual plat::Json retrieve(const std::string& key) = 0;
    // Rows {diaryNo, needCash, needDistance, content}; a row with content is unlocked.
    virtual plat::Json diaryTable() = 0;
    virtual void diaryList(std::function<void()> then) = 0;
    // The backend decides the purchase; the screen only reloads after it.
    virtual void diaryBuy(int chapter, std::function<void()> then, double needCash) = 0;
    virtual void playerInformation(std::function<void()> then) = 0;
};

class Store {
public:
    virtual ~Store() = default;
    virtual plat::Json retrieve(const std::string& key) = 0;
};

class Popup {
public:
    virtual ~Popup() = default;
    // buttons 1 (check) or 2 (check and cancel); the listener hears whether check was pressed.
    virtual void showPopup(const std::string& subject, const std::string& text, int buttons,
                           std::function<void(bool confirmed)> listener) = 0;
};

struct Ports {
    Network& network;
    Store& store;
    Popup& popup;
    // The back-key slot: what runs on the key now.
    std::function<void()>& backFunc;
    std::function<void()> buttonTapSound, pageTurnSound;
    std::function<void(const std::string&)> setBGM;
    std::function<std::string()> currentSceneName;
    std::function<void()> openDiamondPage;
    // The folder its pictures and fonts are read from.
    std::string artDirectory;
};

}  // namespace ov::diary_old
