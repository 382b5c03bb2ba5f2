#pragma once
// villageinput: the arrow layer of an earlier village design. Two arrows in
// the layer "ui_bottom" drive a controller while held, and zone buttons (talk
// or in) carry the object they belong to. No screen opens it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/listeners.h"
#include "platform/app/owner_scope.h"
#include "platform/display/sheet.h"
#include "platform/widget/button.h"

namespace ov {

class GameContext;
class layerSetter;

// What the arrows drive.
class VillageInputController {
public:
    virtual ~VillageInputController() = default;
    virtual void left() = 0;
    virtual void right() = 0;
    virtual void pcStop() = 0;
};

class villageinput {
public:
    static constexpr double kSlideMs = 500;
    static constexpr double kArrowScale = 0.8;

    explicit villageinput(GameContext& context) : context_(context) {}
    ~villageinput();

    // A hidden group in the layer "ui_bottom" with the two arrows.
    void initialize(layerSetter& layers, VillageInputController& controller);
    // Shows it and slides the arrows in from the left.
    void show();
    void run();
    void stop();
    // kind "chat" (talk) or "door" (in); the button carries the object.
    void showButton(const std::string& kind, std::function<void(const std::string& object)> handler,
                    const std::string& object);
    void hideButton();
    void removeAll();

    plat::Group& group() const { return *group_; }
    plat::Button& leftButton() const { return *left_; }
    plat::Button& rightButton() const { return *right_; }
    const std::vector<std::shared_ptr<plat::Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<plat::Button>& objButton() const { return objButton_; }

private:
    std::shared_ptr<plat::Button> makeArrow(bool isRight);
    void held();

    GameContext& context_;
    VillageInputController* controller_ = nullptr;
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::Group> group_;
    std::shared_ptr<plat::Button> left_, right_, objButton_;
    std::vector<std::shared_ptr<plat::Button>> buttons_;
    std::string holding_;
    plat::ListenerId listener_ = 0;
    plat::OwnerScope scope_;
};

}  // namespace ov
