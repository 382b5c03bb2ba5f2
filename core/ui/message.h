#pragma once
// The speech-bubble message box: what a character says (or a system line) in
// a bubble of nine pieces sized to the text, the speaker's name above it and
// a blinking arrow below; a tap anywhere goes on. A list of texts shows one
// per tap; nextFunc runs after the last.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/listeners.h"

namespace ov {

struct MessageRequest {
    std::string type;  // "systemMessage", "rovazo" (the merchant) or a speech bubble
    std::optional<std::string> name;
    std::vector<std::string> text;  // one text, or one per tap
    double width = 300;
    double x = 480, y = 320;
    double arrowXpercent = 0.5;
    std::function<void()> nextFunc;
};

class Message : public UIBase {
public:
    static constexpr double kBlinkMs = 500;

    Message(GameContext& context);
    const char* displayName() const override { return "message"; }

    void initialize() override;
    void show(MessageRequest request);
    // Ends the message and runs nextFunc.
    void off() override;
    // No tap advances the box any more (a skipped cut-scene).
    void removeListener();

    // Piece 1..9 of the grid, 10 the arrow.
    const std::shared_ptr<plat::Sprite>& piece(int n) const { return bubbles_[static_cast<std::size_t>(n - 1)]; }
    const std::shared_ptr<plat::Sprite>& arrow() const { return bubbles_[9]; }
    const std::shared_ptr<plat::Text>& nameText() const { return nameText_; }
    const std::shared_ptr<plat::Text>& messageText() const { return messageText_; }
    const std::shared_ptr<plat::Sprite>& rovazoBg() const { return rovazoBg_; }
    const std::shared_ptr<plat::Group>& bubbleGroup() const { return messageBg1_; }

private:
    using Step = std::function<void()>;
    void setLook(const char* prefix, const char* arrowFrame);
    void makeText(const MessageRequest& request, const std::string& text);
    void showMessage(const MessageRequest& request, const std::string& text, Step next);
    void showList(std::shared_ptr<MessageRequest> request, std::size_t index);
    void rovazoMessage(const MessageRequest& request);
    void showArrow(double x, double y);
    void addNextFuncListener(Step next);

    std::vector<std::shared_ptr<plat::Sprite>> bubbles_;
    std::shared_ptr<plat::Group> messageBg1_;
    std::shared_ptr<plat::Text> nameText_, messageText_;
    std::shared_ptr<plat::Sprite> rovazoBg_;
    std::function<void()> nextFunc_;
    plat::ListenerId buttonFunc_ = 0;
    // Bumped by off and removeListener, so an armed tap from before does nothing.
    int generation_ = 0;
};

}  // namespace ov
