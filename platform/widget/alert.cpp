/*
 * Shows modal alerts as groups on the stage and reports how they ended. AlertService::show builds
 * the backdrop, panel, labels and buttons, fits the texts to the room the buttons leave, and adds
 * a Box to boxes_; a button release or a cancel leads to close, which takes the Box out and then
 * calls its listener. boxes_ is kept in showing order with the newest last, and both the key
 * listener and the frame hook work from it. The runtime must outlive the service, whose destructor
 * unregisters from it.
 */
#include "platform/widget/alert.h"

#include <algorithm>

#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/button.h"

namespace plat {

namespace {

constexpr double kPanelWidth = 520;
constexpr double kPadding = 24;
constexpr double kScreenMargin = 16;  // kept free above and below the panel
constexpr double kButtonWidth = 150, kButtonHeight = 52, kButtonGap = 16;
const char* kFont = "NanumGothic";

std::shared_ptr<Rect> plate(double width, double height, Color colour) {
    auto r = make<Rect>(width, height);
    r->setFillColor(colour);
    return r;
}

std::shared_ptr<Text> label(const std::string& text, double size, double width, TextAlign align) {
    TextOptions options;
    options.text = text;
    options.font = kFont;
    options.fontSize = size;
    options.width = width;
    options.align = align;
    auto t = make<Text>(options);
    // Hangs the label from its top centre, so show can stack texts downward by their heights.
    t->setAnchor(0.5, 0);
    return t;
}

// A label no taller than maxHeight: a text that would be taller is cut (at a
// character, never inside one) and ends in an ellipsis, so the alert's
// buttons stay on the screen whatever it is asked to say.
std::shared_ptr<Text> fittedLabel(const std::string& text, double size, double width, double maxHeight) {
    auto whole = label(text, size, width, TextAlign::Center);
    if (whole->contentHeight() <= maxHeight) return whole;
    // The cut is searched by halving between these byte counts: fits is the longest prefix
    // accepted so far, tooLong the shortest one refused. If no prefix is accepted the bare
    // ellipsis is returned, without a check of its own height.
    std::size_t fits = 0, tooLong = text.size();
    std::shared_ptr<Text> best = label("…", size, width, TextAlign::Center);
    while (tooLong - fits > 1) {
        std::size_t cut = fits + (tooLong - fits) / 2;
        while (cut > fits && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        // No character starts between fits and the midpoint. Trying fits again would change
        // nothing and loop forever.
        if (cut == fits) break;
        auto shorter = label(text.substr(0, cut) + "…", size, width, TextAlign::Center);
        if (shorter->contentHeight() <= maxHeight) {
            fits = cut;
            best = shorter;
        } else {
            tooLong = cut;
        }
    }
    return best;
}

// A face of a button: a plate with its label.
std::shared_ptr<Group> buttonFace(const std::string& text, Color colour) {
    auto face = make<Group>();
    face->insert(plate(kButtonWidth, kButtonHeight, colour));
    auto caption = label(text, 22, kButtonWidth - 8, TextAlign::Center);
    caption->setAnchor(0.5, 0.5);
    face->insert(caption);
    return face;
}

}  // namespace

AlertService::AlertService(Runtime& runtime) : runtime_(runtime) {
    runtime_.setAlerts(this);
    // Modal: no key reaches the game while an alert is up.
    keyListener_ = runtime_.app().addModalKeyListener([this](const KeyEvent&) { return !boxes_.empty(); });
    // Scenes and popups may bring themselves to the front; alerts stay above them.
    frameHook_ = runtime_.app().addFrameHook(FramePhase::Physics, [this] { keepOnTop(); });
}

AlertService::~AlertService() {
    // Alerts still open go without a call to their listeners. Their groups must leave the stage
    // because their buttons call back into this service.
    for (Box& box : boxes_) box.group->removeSelf();
    runtime_.app().removeModalKeyListener(keyListener_);
    runtime_.app().removeFrameHook(FramePhase::Physics, frameHook_);
    // A service installed since then keeps its place.
    if (runtime_.alerts() == this) runtime_.setAlerts(nullptr);
}

AlertId AlertService::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                           AlertListener listener) {
    if (buttons.empty()) buttons.push_back("OK");
    // Ids start at 1 and are not reused, so a late close cannot hit a newer alert.
    AlertId id = ++lastId_;
    const double w = Runtime::kContentWidth, h = Runtime::kContentHeight;

    auto group = make<Group>();
    // The dimmed backdrop takes every touch and tap meant for what lies below.
    auto backdrop = plate(w * 1.2, h, Color{0, 0, 0, 0.5f});
    backdrop->setPosition(w / 2, h / 2);
    backdrop->addTouchListener([](const TouchEvent&) { return true; });
    backdrop->addTapListener([](const TapEvent&) { return true; });
    group->insert(backdrop);

    // Two buttons side by side; more go one above the other.
    bool stacked = buttons.size() > 2;
    int n = static_cast<int>(buttons.size());
    double buttonsHeight = stacked ? n * kButtonHeight + (n - 1) * kButtonGap : kButtonHeight;
    // The 3.5 paddings are the gaps summed in panelHeight below: 24 + 12 + 24 + 24 = 84. Three
    // buttons take 3 * 52 + 2 * 16 = 188, which leaves h - 32 - 84 - 188 for the texts.
    const double textRoom = h - 2 * kScreenMargin - 3.5 * kPadding - buttonsHeight;
    // The title may take a quarter of the room at most; the message gets whatever the title leaves
    // over.
    auto titleText = fittedLabel(title, 26, kPanelWidth - 2 * kPadding, textRoom / 4);
    auto messageText = fittedLabel(message, 20, kPanelWidth - 2 * kPadding, textRoom - titleText->contentHeight());
    double panelHeight = kPadding + titleText->contentHeight() + kPadding / 2 + messageText->contentHeight() +
                         kPadding + buttonsHeight + kPadding;
    double top = (h - panelHeight) / 2;
    auto panel = plate(kPanelWidth, panelHeight, Color{0.93f, 0.93f, 0.95f, 1});
    panel->setPosition(w / 2, h / 2);
    group->insert(panel);
    titleText->setPosition(w / 2, top + kPadding);
    titleText->setFillColor(Color{0.1f, 0.1f, 0.15f, 1});
    group->insert(titleText);
    messageText->setPosition(w / 2, titleText->y() + titleText->contentHeight() + kPadding / 2);
    messageText->setFillColor(Color{0.2f, 0.2f, 0.25f, 1});
    group->insert(messageText);

    Box box{id, group, {}, title, std::move(listener)};
    double firstY = messageText->y() + messageText->contentHeight() + kPadding + kButtonHeight / 2;
    double rowWidth = n * kButtonWidth + (n - 1) * kButtonGap;
    for (int i = 0; i < n; ++i) {
        ButtonOptions options;
        options.defaultFace = buttonFace(buttons[i], Color{0.25f, 0.45f, 0.8f, 1});
        options.overFace = buttonFace(buttons[i], Color{0.15f, 0.3f, 0.6f, 1});
        options.id = buttons[i];
        int index = i + 1;
        // Captures the id rather than the Box, which can move when boxes_ grows and is gone after
        // a close.
        options.onRelease = [this, id, index](const ButtonEvent&) { close(id, {AlertEvent::Action::Clicked, index}); };
        auto button = Button::create(std::move(options));
        if (stacked) {
            button->setPosition(w / 2, firstY + i * (kButtonHeight + kButtonGap));
        } else {
            // With two buttons rowWidth is 316, so their centres lie at w / 2 - 83 and w / 2 + 83;
            // a single button lands on w / 2.
            button->setPosition(w / 2 - rowWidth / 2 + kButtonWidth / 2 + i * (kButtonWidth + kButtonGap), firstY);
        }
        group->insert(button);
        box.buttons.push_back(button);
    }
    runtime_.stage().insert(group);
    boxes_.push_back(std::move(box));
    runtime_.recorder().record("alert", title + " | " + message);
    return id;
}

void AlertService::cancel(AlertId id) { close(id, {AlertEvent::Action::Cancelled, 0}); }

void AlertService::close(AlertId id, AlertEvent event) {
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [id](const Box& b) { return b.id == id; });
    // A second close for the same id finds nothing, so a listener hears one event at most.
    if (it == boxes_.end()) return;
    // Moved out because the erase below destroys the Box.
    AlertListener listener = std::move(it->listener);
    it->group->removeSelf();
    boxes_.erase(it);
    // Closed first, so the listener may show the next alert.
    if (listener) listener(event);
}

void AlertService::keepOnTop() {
    Group& stage = runtime_.stage();
    for (const Box& box : boxes_) {
        if (box.group->parent() != &stage) continue;
        // In showing order, so the newest ends on top.
        box.group->toFront();
    }
}

// The reference points into boxes_, so copy the title before showing or closing an alert: either
// can move or destroy the Box that holds it.
const std::string& AlertService::topTitle() const {
    check(!boxes_.empty(), "no alert is shown");
    return boxes_.back().title;
}

Point AlertService::buttonCentre(int index) const {
    check(!boxes_.empty(), "no alert is shown");
    const auto& buttons = boxes_.back().buttons;
    check(index >= 1 && index <= static_cast<int>(buttons.size()), "the alert has no button " + std::to_string(index));
    Bounds b = buttons[index - 1]->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

AlertId showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  AlertListener listener) {
    // Looked up on each call, so it follows whichever runtime is current and whichever service is
    // installed there.
    AlertService* alerts = Runtime::current().alerts();
    check(alerts != nullptr, "no alert service is installed");
    return alerts->show(title, message, std::move(buttons), std::move(listener));
}

}  // namespace plat
