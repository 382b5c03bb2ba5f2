#pragma once
// The native alert, drawn by the engine since the desktop has none: a modal
// box with a title, a text and one or more buttons, above everything on the
// stage. The listener gets the 1-based index of the button pressed. While an
// alert is up it takes every key: the back key does not close it (the game's
// alerts end in a restart or a retry that only their button may start).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/listeners.h"
#include "platform/display/node.h"

namespace plat {

class Runtime;
class Button;

struct AlertEvent {
    enum class Action { Clicked, Cancelled };
    Action action = Action::Clicked;
    int index = 0;  // 1-based button index; 0 when cancelled
};

using AlertListener = std::function<void(const AlertEvent&)>;
using AlertId = std::uint64_t;

class AlertService {
public:
    // Installs itself as the runtime's alert service until it goes.
    explicit AlertService(Runtime& runtime);
    ~AlertService();
    AlertService(const AlertService&) = delete;
    AlertService& operator=(const AlertService&) = delete;

    // Shows an alert on top of any other; no buttons means one "OK".
    AlertId show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                 AlertListener listener = {});
    // Closes an alert; its listener hears Cancelled. An unknown id does nothing.
    void cancel(AlertId id);

    int count() const { return static_cast<int>(boxes_.size()); }
    // The topmost alert's parts, for tests and tools.
    const std::string& topTitle() const;
    // Content-space centre of a button (1-based) of the topmost alert.
    Point buttonCentre(int index) const;

private:
    struct Box {
        AlertId id;
        std::shared_ptr<Group> group;
        std::vector<std::shared_ptr<Button>> buttons;
        std::string title;
        AlertListener listener;
    };
    void close(AlertId id, AlertEvent event);
    void keepOnTop();

    Runtime& runtime_;
    std::vector<Box> boxes_;
    AlertId lastId_ = 0;
    ListenerId keyListener_ = 0, frameHook_ = 0;
};

// Shows an alert through the installed runtime's service; raises a
// ScriptError when the runtime has none.
AlertId showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  AlertListener listener = {});

}  // namespace plat
