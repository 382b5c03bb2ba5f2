/*
 * Shows an editable line with a caret and takes the app's text and key events while focused. focus
 * registers two listeners and sets app_; blur removes them and clears it, so app_ doubles as the
 * focus flag. A shared weak pointer names the focused field, letting a new one blur the old.
 * Typing and deleting refresh the display before telling the listener.
 */
#include "platform/widget/text_field.h"

#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/text/utf8.h"

namespace plat {

namespace {

constexpr double kInset = 8;

// The one field with the keyboard.
std::weak_ptr<TextField>& focusedField() {
    // Weak, so holding the focus does not keep a field alive.
    static std::weak_ptr<TextField> field;
    return field;
}

}  // namespace

std::shared_ptr<TextField> TextField::create(TextFieldOptions options) { return make<TextField>(std::move(options)); }

TextField::TextField(TextFieldOptions options) : options_(std::move(options)) {
    box_ = make<Rect>(options_.width, options_.height);
    box_->setFillColor(Color{1, 1, 1, 1});
    box_->setStroke(Color{0.4f, 0.4f, 0.45f, 1}, 2);
    TextOptions textOptions;
    textOptions.font = options_.font;
    textOptions.fontSize = options_.fontSize;
    shown_ = make<Text>(textOptions);
    shown_->setAnchor(0, 0.5);
    // With width 300 the text starts at x -142 and grows to the right from there.
    shown_->setX(-options_.width / 2 + kInset);
    shown_->setFillColor(Color{0, 0, 0, 1});
    caret_ = make<Rect>(2, options_.fontSize * 1.1);
    caret_->setFillColor(Color{0, 0, 0, 1});
    caret_->setVisible(false);
    insert(box_);
    insert(shown_);
    insert(caret_);
    box_->addTapListener([this](const TapEvent&) {
        focus();
        return true;
    });
    refresh();
}

// app_ is compared with the running app before it is used, as it may point to one already gone.
// The listener gets no Ended here.
TextField::~TextField() {
    // Gone while focused: take the listeners off the loop that still runs.
    if (app_ && Runtime::installed() && &Runtime::current().app() == app_) {
        app_->removeTextListener(textListener_);
        app_->removeModalKeyListener(keyListener_);
    }
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    if (options_.maxLength > 0 && utf8Length(text_) > options_.maxLength) text_ = utf8Sub(text_, 1, options_.maxLength);
    refresh();
}

void TextField::refresh() {
    shown_->setText(text_);
    // Needs the new text set first, since the caret sits 2 points after its measured width.
    caret_->setX(shown_->x() + shown_->contentWidth() + 2);
    caret_->setVisible(isFocused());
}

void TextField::notify(TextFieldEvent::Phase phase) {
    if (options_.listener) options_.listener({phase, text_});
}

void TextField::focus() {
    if (isFocused()) return;
    // The old field sends Ended before this one sends Began, and clears the shared pointer before
    // it is set below.
    if (auto other = focusedField().lock()) other->blur();
    focusedField() = std::static_pointer_cast<TextField>(self());
    app_ = &Runtime::current().app();
    textListener_ = app_->addTextListener([this](const std::string& text) {
        if (stillInUse()) type(text);
    });
    keyListener_ = app_->addModalKeyListener([this](const KeyEvent& e) {
        // The back key always reaches the game: it closes the window the field is in.
        if (e.keyName == "back" || !stillInUse()) return false;
        // Key releases are taken too, but only a key going down acts.
        if (e.phase != KeyPhase::Down) return true;
        if (e.keyName == "backspace") deleteBackward();
        if (e.keyName == "return" || e.keyName == "keypad enter") {
            // Submitted comes first; blur then sends Ended.
            notify(TextFieldEvent::Phase::Submitted);
            blur();
        }
        return true;
    });
    refresh();
    notify(TextFieldEvent::Phase::Began);
}

bool TextField::stillInUse() {
    const DisplayObject* root = this;
    while (root->parent()) root = root->parent();
    Bounds b = contentBounds();
    // Any overlap with the screen counts; a field that only touches an edge, such as xMax 0, is
    // off it.
    bool onScreen = b.xMax > 0 && b.yMax > 0 && b.xMin < Runtime::kContentWidth && b.yMin < Runtime::kContentHeight;
    if (root == &Runtime::current().stage() && isShownOnStage() && onScreen) return true;
    // Hidden, moved off the screen or taken off the stage: the keyboard goes back to the game.
    blur();
    return false;
}

void TextField::blur() {
    if (!isFocused()) return;
    app_->removeTextListener(textListener_);
    app_->removeModalKeyListener(keyListener_);
    app_ = nullptr;
    // The state is settled before the listener hears Ended, so it can focus another field from
    // there.
    if (focusedField().lock().get() == this) focusedField().reset();
    refresh();
    notify(TextFieldEvent::Phase::Ended);
}

void TextField::type(const std::string& utf8) {
    if (utf8.empty()) return;
    std::string typed = text_ + utf8;
    // With maxLength 5, "abc" plus "def" becomes "abcde"; typing more then changes nothing and
    // sends no Editing.
    if (options_.maxLength > 0 && utf8Length(typed) > options_.maxLength) typed = utf8Sub(typed, 1, options_.maxLength);
    if (typed == text_) return;
    text_ = std::move(typed);
    refresh();
    notify(TextFieldEvent::Phase::Editing);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Keeps the first through the second-last character, so a multi-byte one goes whole.
    text_ = utf8Sub(text_, 1, -2);
    refresh();
    notify(TextFieldEvent::Phase::Editing);
}

}  // namespace plat
