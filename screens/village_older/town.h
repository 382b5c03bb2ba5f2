#pragma once
// town: the overlay of an earlier village menu: a pet button (no action), an
// inventory button and a title button, built hidden and faded in. No screen
// opens it.

#include "core/ui/uibase.h"

namespace plat {
class Runtime;
}

namespace ov {

class town : public UIBase {
public:
    explicit town(GameContext& context);
    const char* displayName() const override { return "town"; }
    void initialize() override;
    // Fades the overlay in over ms.
    void show(double ms);
    plat::Button& button(int n) const { return *buttons_[static_cast<std::size_t>(n)]; }

private:
    using UIBase::show;
    std::vector<std::shared_ptr<plat::Button>> buttons_;
};

}  // namespace ov
