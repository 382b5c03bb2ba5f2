#pragma once
// questui ("questUI"): the quest overlay of an earlier village menu: the
// picture "quest" in the middle and a back button that hides it, then runs
// what show was given. No screen opens it.

#include <functional>

#include "core/ui/uibase.h"

namespace ov {

class questui : public UIBase {
public:
    questui(GameContext& context);
    const char* displayName() const override { return "questUI"; }
    void initialize() override;
    void show(std::function<void()> next);
    void hide() override;
    plat::Button& backButton() const { return *back_; }

private:
    using UIBase::show;
    std::function<void()> nextFunc;
    std::shared_ptr<plat::Button> back_;
};

}  // namespace ov
