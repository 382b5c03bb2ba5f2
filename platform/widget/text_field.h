#pragma once
// One-line text entry (the coupon number): a tap focuses it; while focused
// it takes the typed text and every key but the back key (Backspace deletes a
// character, Return submits and lets go), so nothing typed reaches the game.
// A focused field that is hidden, moved off the screen or taken off the stage
// lets go at the next key. One field has the focus at a time.

#include <functional>
#include <memory>
#include <string>

#include "platform/app/listeners.h"
#include "platform/display/node.h"

namespace plat {

class App;
class Rect;
class Text;

struct TextFieldEvent {
    enum class Phase { Began, Editing, Submitted, Ended };
    Phase phase = Phase::Began;
    std::string text;
};

struct TextFieldOptions {
    double width = 300, height = 44;
    std::string font = "default";
    double fontSize = 22;
    int maxLength = 0;  // characters; 0 = no limit
    std::function<void(const TextFieldEvent&)> listener;
};

class TextField : public Group {
public:
    static std::shared_ptr<TextField> create(TextFieldOptions options);
    explicit TextField(TextFieldOptions options);
    ~TextField() override;

    const std::string& text() const { return text_; }
    // Replaces the text without telling the listener.
    void setText(std::string text);

    void focus();
    // Lets the focus go (Ended); nothing when not focused.
    void blur();
    bool isFocused() const { return app_ != nullptr; }

    // What the keyboard delivers (the app's text and key events call these).
    void type(const std::string& utf8);
    void deleteBackward();

private:
    void refresh();
    // Whether the field can still take keys; lets the focus go when not.
    bool stillInUse();
    void notify(TextFieldEvent::Phase phase);

    TextFieldOptions options_;
    std::string text_;
    std::shared_ptr<Rect> box_, caret_;
    std::shared_ptr<Text> shown_;
    App* app_ = nullptr;
    ListenerId textListener_ = 0, keyListener_ = 0;
};

}  // namespace plat
