#pragma once
// The cut-scene's skip button, top right: a release asks whether to skip
// (the global yes/no popup, in the language of the moment the button was
// built); yes runs the skip function. The cut-scene goes on meanwhile.

#include <functional>
#include <memory>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"

namespace ov {

class skipobj : public UIBase {
public:
    static constexpr double kX = 924, kY = 34, kScale = 1.5;

    skipobj(GameContext& context);
    const char* displayName() const override { return "skipobj"; }

    void initialize() override;
    void setSkipFunc(std::function<void()> fn) { skipFunc_ = std::move(fn); }
    // What a release does: the question.
    void ask();
    void removeAll() override;

    const std::shared_ptr<plat::Button>& pauseButton() const { return pauseButton_; }

private:
    std::shared_ptr<plat::Button> pauseButton_;
    std::function<void()> skipFunc_;
    std::string subject_, main_;
    // An answer given after the button is gone does nothing.
    plat::LifeToken alive_;
};

}  // namespace ov
