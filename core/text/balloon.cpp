/*
 * Builds a speech bubble from ten pictures in three rows around a text centred on the group's
 * origin. initialize creates the pictures and the text and leaves the bubble hidden; showText then
 * changes the text, shows the bubble and has layout place every piece from the measured text size.
 * showText needs initialize first, since it writes straight to the text object. Pieces are
 * numbered 1 to 10, row by row, while the arrays count from 0.
 */
#include "core/text/balloon.h"

#include <cmath>

#include "core/globals.h"

namespace ov {

namespace {

// Frame and mirroring of each piece, in the bubble's order.
struct PieceFrame {
    const char* frame;
    bool mirrored;
};
constexpr std::array<PieceFrame, Balloon::kPieces> kPieceFrames = {{
    {"img_speech_1", false},  // top-left corner
    {"img_speech_2", false},  // top edge
    {"img_speech_1", true},  // top-right corner
    {"img_speech_3", false},  // left edge
    {"img_speech_4", false},  // centre
    {"img_speech_3", true},  // right edge
    {"img_speech_5", false},  // bottom-left corner
    {"img_speech_6", false},  // bottom edge
    {"img_speech_7", false},  // tail (mirrored for the left tails)
    {"img_speech_5", true},  // bottom-right corner
}};

// cover sets an absolute scale from this size, so it has to be the size before scaling; otherwise
// a second layout would build on the first.
double frameWidth(const plat::Sprite& s) { return s.localBounds().width(); }
double frameHeight(const plat::Sprite& s) { return s.localBounds().height(); }

// Puts a centred piece so that it covers [left, left + width] x [top, top + height],
// stretched to that size and facing left when mirrored.
void cover(plat::Sprite& piece, double left, double top, double width, double height, bool mirrored) {
    const double w = frameWidth(piece), h = frameHeight(piece);
    // A frame of size zero keeps scale 1 instead of dividing by zero. A frame 20 wide that has to
    // cover 150 gets 7.5, or -7.5 when mirrored.
    piece.setScale((mirrored ? -1 : 1) * (w > 0 ? width / w : 1), h > 0 ? height / h : 1);
    piece.setPosition(left + width / 2, top + height / 2);
}

}  // namespace

Balloon::Balloon(GameContext& context)
    : UIBase(context, {"images/ui/townmenu/townmenu.png", "imageAtlases.townmenu", false}) {}

void Balloon::initialize(const BalloonTextOptions& textOptions) {
    UIBase::initialize();
    balloon_obj_ = newGroup();
    for (std::size_t i = 0; i < kPieces; ++i) {
        bubbles_[i] = wholeSheetSprite(sheet(), kPieceFrames[i].frame);
        balloon_obj_->insert(bubbles_[i]);
    }
    text_ = std::make_shared<plat::Text>(
        plat::TextOptions{textOptions.text, textOptions.font.empty() ? context().mainFont() : textOptions.font,
                          textOptions.fontSize, textOptions.width, textOptions.height, textOptions.align});
    text_->setFillColor(plat::Color::rgb255(3, 0, 128));
    text_->setPosition(0, 0);
    balloon_obj_->insert(text_);
    display_obj()->setVisible(false);
}

std::shared_ptr<plat::Group> Balloon::showText(const std::string& text, const std::string& tail) {
    // The text and the tail are set before layout runs, because it measures the one and picks the
    // bottom row by the other.
    text_->setText(text);
    tail_ = tail;
    show();
    layout();
    return display_obj();
}

void Balloon::layout() {
    const double W = text_->contentWidth(), H = text_->contentHeight();
    // The sides assume a text centred on 0, 0: a text of 150 by 40 gives L -75, R 75, T -20 and B
    // 20.
    const double L = -W / 2, R = W / 2, T = -H / 2, B = H / 2;
    auto piece = [this](int n) -> plat::Sprite& { return *bubbles_[static_cast<std::size_t>(n - 1)]; };
    auto width = [&](int n) { return frameWidth(piece(n)); };
    auto height = [&](int n) { return frameHeight(piece(n)); };

    cover(piece(5), L, T, W, H, false);
    cover(piece(2), L, T - height(2), W, height(2), false);
    cover(piece(4), L - width(4), T, width(4), H, false);
    const double rightEdge = width(6);
    cover(piece(6), R, T, rightEdge, H, true);

    const double tailWidth = width(9);
    // The bottom edge fills what the tail leaves of the text's width: 150 with a tail 40 wide
    // leaves 110.
    const double bottomWidth = std::round(W - tailWidth);
    if (tail_ == "left") {
        cover(piece(9), L + kTailInset - tailWidth, B, tailWidth, height(9), true);
        cover(piece(8), R - bottomWidth, B, bottomWidth, height(8), false);
    } else if (tail_ == "left_right") {
        cover(piece(9), R - kTailInset, B, tailWidth, height(9), true);
        cover(piece(8), L, B, bottomWidth, height(8), false);
    } else {
        // Every other value, "right" or an empty string included, comes here. With L -75, R 75 and
        // a tail 40 wide, the tail covers 35 to 75 and the bottom edge -75 to 35.
        cover(piece(9), R - tailWidth, B, tailWidth, height(9), false);
        cover(piece(8), L, B, bottomWidth, height(8), false);
    }

    cover(piece(1), L - width(1), T - height(1), width(1), height(1), false);
    // Right corners line up with the outer side of the right edge, not with R: an edge 12 wide and
    // a corner 15 wide put the corner's left side at R - 3.
    cover(piece(3), R + rightEdge - width(3), T - height(3), width(3), height(3), true);
    cover(piece(7), L - width(7), B, width(7), height(7), false);
    cover(piece(10), R + rightEdge - width(10), B, width(10), height(10), true);
}

}  // namespace ov
