#pragma once
// equipinfo: the info bubble of an item slot. Nine frame pieces around the
// item's name, its element icon and the hero-limit line; the middle column
// stretches to the measured name.

#include <array>
#include <memory>
#include <string>

#include "core/ui/uibase.h"

namespace ov {

// What the bubble shows (the slot fills it from the item it shows).
struct EquipInfoView {
    int element = 0;
    std::string name;
    int grade = 0;
    int charLimit = 20000;
};

class EquipInfo : public UIBase {
public:
    // Natural width of a middle piece: its horizontal scale is width / this.
    static constexpr double kMiddleWidth = 128;
    static constexpr double kIconGap = 6;

    // hero: the number whose item-icon sheet the bubble is drawn on.
    explicit EquipInfo(GameContext& context, int hero);

    void initialize() override;
    void showInfo(const EquipInfoView& view);
    // Fits the frame to the current name and icon.
    void resize();
    void hideInfo();

    const std::shared_ptr<plat::Group>& images() const { return images_; }
    const std::shared_ptr<plat::Sprite>& piece(int n) const { return pieces_[static_cast<std::size_t>(n - 1)]; }
    const std::shared_ptr<plat::Text>& nameObj() const { return nameObj_; }
    const std::shared_ptr<plat::Sprite>& attributeImage() const { return attributeImage_; }
    const std::shared_ptr<plat::Text>& limitObj() const { return limitObj_; }

private:
    std::shared_ptr<plat::Group> images_;
    std::array<std::shared_ptr<plat::Sprite>, 9> pieces_;
    std::shared_ptr<plat::Text> nameObj_, limitObj_;
    std::shared_ptr<plat::Sprite> attributeImage_;
    bool english_ = false;
};

// "icon_property_dark" .. "icon_property_fire" for elements 1..5; "" otherwise.
std::string elementFrame(int element);
// The hero-limit line: "" for 20000 (any hero) or an unknown number.
std::string heroLimitText(int charLimit, bool english);

}  // namespace ov
