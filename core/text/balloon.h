#pragma once
// balloon: a speech bubble of ten pictures on the village-menu sheet that
// stretches around its text, with a tail at the bottom right ("right"), near
// the left ("left") or near the right ("left_right"). The caller places the
// group showText returns, on a scenery layer for instance so it scrolls.

#include <array>
#include <memory>
#include <string>

#include "core/ui/uibase.h"

namespace ov {

struct BalloonTextOptions {
    std::string text = "_text";
    double width = 150;
    double height = 0;  // 0: as tall as the text needs
    std::string font;  // empty: the main font
    double fontSize = 18;
    plat::TextAlign align = plat::TextAlign::Left;
};

class Balloon : public UIBase {
public:
    static constexpr int kPieces = 10;
    // How far the tail of "left" and "left_right" stands in from the text's side.
    static constexpr double kTailInset = 44;

    Balloon(GameContext& context);
    const char* displayName() const override { return "Ballon"; }  // kept as the class label is spelt

    void initialize(const BalloonTextOptions& textOptions);
    void initialize() override { initialize(BalloonTextOptions{}); }
    // Sets the text, shows the bubble laid out around it, and hands back the
    // group to place.
    std::shared_ptr<plat::Group> showText(const std::string& text, const std::string& tail);

    // Piece 1..10 in the bubble's order.
    const plat::Sprite& piece(int n) const { return *bubbles_[static_cast<std::size_t>(n - 1)]; }
    const plat::Text& text() const { return *text_; }
    const std::string& tail() const { return tail_; }

private:
    void layout();

    std::shared_ptr<plat::Group> balloon_obj_;
    std::shared_ptr<plat::Text> text_;
    std::array<std::shared_ptr<plat::Sprite>, kPieces> bubbles_;
    std::string tail_;
};

}  // namespace ov
