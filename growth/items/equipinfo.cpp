/*
 * Draws the info bubble of an item and fits its frame to the text. showInfo() sets the name first,
 * since the icon's place and the frame's width are both measured from it, then the icon and the
 * hero-limit line, and calls resize() last. The frame is three rows of three pieces: the middle
 * column is stretched and the outer columns are moved up against it.
 */
#include "growth/items/equipinfo.h"

#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"

namespace ov {

namespace {

constexpr double kColumnX[] = {381, 480, 579};
constexpr double kRowY[] = {330, 378, 408};
constexpr double kNameX = 500, kNameY = 340, kCentreX = 480;
constexpr double kLimitX = 480, kLimitY = 380;

}  // namespace

// Elements count from 1 and the frames from 0: element 4 reads index 3, "icon_property_water".
std::string elementFrame(int element) {
    static const char* const kFrames[] = {"icon_property_dark", "icon_property_light", "icon_property_ground",
                                          "icon_property_water", "icon_property_fire"};
    if (element < 1 || element > 5) return "";
    return kFrames[element - 1];
}

std::string heroLimitText(int charLimit, bool english) {
    static const char* const kKorean[] = {"리젯 전용", "시온 전용", "버서커 전용", "코일 전용"};
    static const char* const kEnglish[] = {"Dadazed Only", "Zion Only", "Berserker Only", "Coil Only"};
    // 20002 gives index 1, "Zion Only"; 20000 gives -1 and so an empty text.
    const int index = charLimit - 20001;
    if (index < 0 || index > 3) return "";
    return english ? kEnglish[index] : kKorean[index];
}

EquipInfo::EquipInfo(GameContext& context, int hero) : UIBase(context, itemIconSheet(hero)) {}

void EquipInfo::initialize() {
    UIBase::initialize();
    english_ = languageSuffix(context().gateway()) == "_eng";
    images_ = newGroup();
    for (int n = 1; n <= 9; ++n) {
        auto piece = wholeSheetSprite(sheet(), "img_popup_getequip" + std::to_string(n));
        piece->setScale(2, 2);
        // Pieces are numbered row by row: n = 6 is column 5 % 3 = 2 and row 5 / 3 = 1, so it goes
        // to (579, 378).
        piece->setPosition(kColumnX[(n - 1) % 3], kRowY[(n - 1) / 3]);
        images_->insert(piece);
        pieces_[static_cast<std::size_t>(n - 1)] = piece;
    }
    const std::string font = context().mainFont();
    nameObj_ = newText(textRequest(kNameX, kNameY, font, 18));
    nameObj_->setAnchorX(0.5);
    attributeImage_ = newImage("icon_property_dark");
    attributeImage_->setVisible(false);
    limitObj_ = newText(textRequest(kLimitX, kLimitY, font, 18, Rgb{170, 129, 139}));
    limitObj_->setVisible(false);
    hide();
}

void EquipInfo::showInfo(const EquipInfoView& view) {
    show();
    nameObj_->setText(view.name);
    // The place is set anew each time, because an earlier item without an element may have moved
    // the name to kCentreX.
    nameObj_->setPosition(kNameX, kNameY);
    const std::string element = elementFrame(view.element);
    if (element.empty()) {
        attributeImage_->setVisible(false);
        nameObj_->setX(kCentreX);
    } else {
        // The frame is changed before the icon is placed, as the place depends on the icon's
        // width.
        setImage(*attributeImage_, element);
        attributeImage_->setVisible(true);
        // The name is anchored at its middle, so half its width leads to its left edge. For a name
        // 100 wide and an icon 20 wide, x = 500 - 50 - 10 - 6 = 434.
        attributeImage_->setPosition(
            nameObj_->x() - nameObj_->contentWidth() / 2 - attributeImage_->contentWidth() / 2 - kIconGap,
            nameObj_->y());
    }
    const std::string limit = heroLimitText(view.charLimit, english_);
    if (limit.empty()) {
        limitObj_->setVisible(false);
    } else {
        limitObj_->setText(limit);
        limitObj_->setPosition(kLimitX, kLimitY);
        limitObj_->setVisible(true);
    }
    resize();
}

void EquipInfo::resize() {
    // The icon's width counts even when it is hidden, so every bubble has room for one.
    const double width = nameObj_->contentWidth() + attributeImage_->contentWidth() + kIconGap;
    // The same scale goes to the middle piece of all three rows. A name of 100 with an icon of 22
    // and the gap of 6 makes 128, which is a scale of 1.
    for (int n : {2, 5, 8}) piece(n)->setXScale(width / kMiddleWidth);
    const auto& middle = piece(2);
    // Measured after the stretch, since the side columns are placed from the new edges. With the
    // middle at 480, a half width of 64 and a side half of 20, the columns go to 396 and 564. The
    // top row is the measure for all three.
    const double middleHalf = middle->contentWidth() * middle->xScale() / 2;
    const double sideHalf = piece(1)->contentWidth() * piece(1)->xScale() / 2;
    const double leftX = middle->x() - middleHalf - sideHalf;
    const double rightX = middle->x() + middleHalf + sideHalf;
    for (int n : {1, 4, 7}) piece(n)->setX(leftX);
    for (int n : {3, 6, 9}) piece(n)->setX(rightX);
}

void EquipInfo::hideInfo() { hide(); }

}  // namespace ov
