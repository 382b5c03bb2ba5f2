#pragma once
// The 18 named layers every walking scene draws through, back to front.
// Figures with a foot line are ordered so the lower one stands in front.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/node.h"

namespace ov {

class layerSetter {
public:
    static constexpr std::array<const char*, 18> layers = {
        "background_6", "background_5",    "background_4",    "background_3", "background_2", "background_1",
        "ui_top",       "blackout",        "shadow",          "enemy_back",   "pc",           "pc_effect",
        "enemy_front",  "pc_attackEffect", "enemy_hitEffect", "background_0", "ui_bottom",    "frontMask"};

    void initialize();
    // Inserts the object on top of the named layer, then sorts the layer when
    // the object has a foot line.
    void setObj(const std::shared_ptr<plat::DisplayObject>& object, const std::string& layer);
    // Nothing for a name that is not a layer.
    std::shared_ptr<plat::Group> getLayer(const std::string& layer) const;
    void sortLayer(const std::string& layer);
    // The first layer, back to front, holding the object as a direct child.
    std::optional<std::string> findObjLayer(const plat::DisplayObject& object) const;
    void removeAll();

    bool initialized() const { return initialized_; }
    const std::shared_ptr<plat::Group>& display_obj() const { return displayObj_; }

private:
    bool initialized_ = false;
    std::map<std::string, std::shared_ptr<plat::Group>> layerTable_;
    std::shared_ptr<plat::Group> displayObj_;
};

}  // namespace ov
