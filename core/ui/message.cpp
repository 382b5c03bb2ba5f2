/*
 * Lays out one line of text at a time in a stretched bubble, or at a fixed place for "rovazo", and
 * waits for a tap to go on. show picks the look and the first line, and each line hands
 * addNextFuncListener the step its tap will run: the next line or off. generation_ ties a pending
 * timer or listener to the line that armed it. initialize must run before show, which uses the
 * sprites it makes.
 */
#include "core/ui/message.h"

#include <cmath>

#include "core/globals.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
constexpr double kRovazoX = 278, kRovazoY = 271, kRovazoArrowY = 345;
}

Message::Message(GameContext& context)
    : UIBase(context, {"images/eventscene/eventscene.png", "imageAtlases.eventscene", true}) {}

void Message::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    rovazoBg_ = newImage("bg_popup_s1");
    rovazoBg_->setPosition(kRovazoX, kRovazoY);
    rovazoBg_->setVisible(false);
    messageBg1_ = newGroup();
    bubbles_.clear();
    // Pieces are pushed in the order 1 to 9, so piece(n) can read index n - 1. They share one
    // group, which lets show hide the whole bubble at once.
    for (int i = 1; i <= 9; ++i) {
        auto piece = newImage("bg_bubble_" + std::to_string(i));
        messageBg1_->insert(piece);
        bubbles_.push_back(piece);
    }
    // The arrow takes index 9 but stays out of the bubble group, because the "rovazo" form shows
    // it while that group is hidden.
    bubbles_.push_back(newImage("bg_bubble_click"));
    nameText_ =
        newText({"", 0, 0, 0, 0, context().mainFont(), 22, plat::TextAlign::Left, std::array<int, 3>{126, 149, 255}});
    nameText_->setAnchor(0, 1);
    nameText_->setVisible(false);
    UIBase::hide();
}

void Message::setLook(const char* prefix, const char* arrowFrame) {
    for (int i = 1; i <= 9; ++i) setImage(*piece(i), std::string(prefix) + std::to_string(i));
    setImage(*arrow(), arrowFrame);
}

void Message::show(MessageRequest request) {
    // Copied before the request is moved into the shared list below; off runs it once the last
    // line has been tapped away.
    nextFunc_ = request.nextFunc;
    display_obj()->setVisible(true);
    display_obj()->toFront();
    rovazoBg_->setVisible(false);
    messageBg1_->setVisible(false);
    if (request.type == "rovazo") {
        rovazoBg_->setVisible(true);
        setImage(*arrow(), "btn_arrow_awaken");
        rovazoMessage(request);
        return;
    }
    messageBg1_->setVisible(true);
    if (request.type == "systemMessage") {
        setLook("bg_systemmessage_", "bg_systemmessage_arrow");
    } else {
        setLook("bg_bubble_", "bg_bubble_click");
    }
    // An empty list still shows a bubble with an empty text, so one tap is needed before nextFunc
    // runs.
    if (request.text.size() <= 1) {
        showMessage(request, request.text.empty() ? "" : request.text.front(), [this] { off(); });
    } else {
        // The request is shared because the step closures read it on later taps, long after show
        // has returned.
        showList(std::make_shared<MessageRequest>(std::move(request)), 0);
    }
}

// Each step captures the index after its own. With three texts, the taps on 0 and 1 show 1 and 2,
// and the tap on 2 calls off. The list must not be empty, which show sees to by sending shorter
// lists elsewhere.
void Message::showList(std::shared_ptr<MessageRequest> request, std::size_t index) {
    const bool last = index + 1 == request->text.size();
    Step next = last ? Step([this] { off(); }) : Step([this, request, index] { showList(request, index + 1); });
    showMessage(*request, request->text[index], std::move(next));
}

void Message::makeText(const MessageRequest& request, const std::string& text) {
    if (messageText_) messageText_->removeSelf();
    messageText_ =
        newText({text, 0, 0, request.width, 0, context().mainFont(), 20, plat::TextAlign::Left, std::nullopt});
}

void Message::showMessage(const MessageRequest& request, const std::string& text, Step next) {
    makeText(request, text);
    const double x = request.x, y = request.y;
    messageText_->setPosition(x, y);
    const double w = messageText_->contentWidth(), h = messageText_->contentHeight();

    double extra = 0;
    if (request.name) {
        nameText_->setText(*request.name);
        nameText_->setPosition(x - w / 2, y - h / 2);
        nameText_->setVisible(true);
        nameText_->toFront();
        // The bubble has to cover the name as well, so its height and a gap of 5 are added to the
        // text's height.
        extra = nameText_->contentHeight() + 5;
    } else {
        nameText_->setVisible(false);
    }

    auto& centre = *piece(5);
    const double pw = centre.contentWidth(), ph = centre.contentHeight();
    // The scales are whole numbers, so the centre piece is stretched by full multiples. For a
    // piece 40 by 40, a text 300 wide gives 7.5, rounded to 8 and 320 wide; a height of 60 with 30
    // extra gives 2.25, rounded to 2 and 80 high.
    const double sx = std::round(w / pw), sy = std::round((h + extra) / ph);
    centre.setScale(sx, sy);
    // The text stays centred on y, so the room for the name must open above it: with 30 extra, the
    // bubble's centre moves up by 15.
    centre.setPosition(x, y - extra / 2);
    const double cw = pw * sx, ch = ph * sy;
    const double left = centre.x() - cw / 2, right = centre.x() + cw / 2;
    const double top = centre.y() - ch / 2, bottom = centre.y() + ch / 2;

    // Edges stretch only along their own side, which keeps the border's thickness, and sit just
    // outside the centre piece.
    auto& topEdge = *piece(2);
    topEdge.setScale(sx, 1);
    topEdge.setPosition(centre.x(), top - topEdge.contentHeight() / 2);
    auto& bottomEdge = *piece(8);
    bottomEdge.setScale(sx, 1);
    bottomEdge.setPosition(centre.x(), bottom + bottomEdge.contentHeight() / 2);
    auto& leftEdge = *piece(4);
    leftEdge.setScale(1, sy);
    leftEdge.setPosition(left - leftEdge.contentWidth() / 2, centre.y());
    auto& rightEdge = *piece(6);
    rightEdge.setScale(1, sy);
    rightEdge.setPosition(right + rightEdge.contentWidth() / 2, centre.y());

    // Corners are not scaled; each takes its x from a side edge and its y from the top or bottom
    // edge, so the edges must be placed first.
    piece(1)->setPosition(leftEdge.x(), topEdge.y());
    piece(3)->setPosition(rightEdge.x(), topEdge.y());
    piece(7)->setPosition(leftEdge.x(), bottomEdge.y());
    piece(9)->setPosition(rightEdge.x(), bottomEdge.y());

    const double edgeWidth = bottomEdge.contentWidth() * sx;
    // arrowXpercent runs along the bottom edge from 0 at its left end to 1 at its right; 0.25 of a
    // 320 wide edge is 80 from the left.
    showArrow(bottomEdge.x() - edgeWidth / 2 + edgeWidth * request.arrowXpercent, bottomEdge.y() + 15);
    messageText_->toFront();
    addNextFuncListener(std::move(next));
}

// Uses only the first text and no name, and ignores the request's position; its width still
// applies.
void Message::rovazoMessage(const MessageRequest& request) {
    makeText(request, request.text.empty() ? "" : request.text.front());
    messageText_->setPosition(kRovazoX, kRovazoY);
    nameText_->setVisible(false);
    showArrow(kRovazoX, kRovazoArrowY);
    addNextFuncListener([this] { off(); });
}

void Message::showArrow(double x, double y) {
    arrow()->setPosition(x, y);
    arrow()->setVisible(true);
    arrow()->toFront();
    // One blink timer serves all the lines of a message; a second would toggle the arrow twice per
    // period.
    if (timers["blinkTimer"]) return;
    timers["blinkTimer"] = context().app().performWithDelay(
        scope(), kBlinkMs, [this](const plat::TimerEvent&) { arrow()->setVisible(!arrow()->isVisible()); }, 0);
}

void Message::addNextFuncListener(Step next) {
    removeListener();
    const int armed = generation_;
    // Armed a frame later, so the touch that led here does not skip the line.
    timers["arm"] =
        context().app().performWithDelay(scope(), 1, [this, armed, next = std::move(next)](const plat::TimerEvent&) {
            // removeListener may have run between arming and this timer; the changed generation
            // then keeps the listener from being added.
            if (armed != generation_) return;
            buttonFunc_ =
                context().runtime().input().addGlobalTouchListener([this, armed, next](const plat::TouchEvent& event) {
                    if (event.phase != plat::TouchPhase::Ended || armed != generation_) return false;
                    // Must come before next: that step may arm the following line, and a removal
                    // after it would cancel the new listener.
                    removeListener();
                    next();
                    return true;
                });
        });
}

void Message::removeListener() {
    // The bump covers the time when the timer is pending and there is no listener id to remove
    // yet.
    ++generation_;
    if (buttonFunc_ != 0) context().runtime().input().removeGlobalTouchListener(buttonFunc_);
    buttonFunc_ = 0;
}

void Message::off() {
    if (!uiinitialized()) return;
    removeListener();
    if (messageText_) messageText_->removeSelf();
    messageText_.reset();
    stop();
    UIBase::hide();
    // Runs last and from a copy, since the callback may call show again, which replaces nextFunc_
    // and needs the old text already gone.
    if (auto next = nextFunc_) next();
}

}  // namespace ov
