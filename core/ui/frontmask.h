#pragma once
// The front mask: phone-frame art left and right of the 960 x 640 content
// area and strips above and below it, covering what a device of another
// shape shows outside. Scenes put it in front of everything else and keep it
// from create to destroy.

#include <memory>
#include <string>

#include "platform/display/node.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"

namespace ov {

class GameContext;

class FrontMask {
public:
    // On the context's stage, from its art folder.
    void initialize(const GameContext& context);
    void removeAll();
    // A sprite of the mask's sheet, inserted into display_obj.
    std::shared_ptr<plat::Sprite> newImage(const std::string& frame);

    const std::shared_ptr<plat::Group>& display_obj() const { return display_obj_; }

private:
    std::shared_ptr<plat::Group> column(double x);

    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::Group> display_obj_;
};

}  // namespace ov
