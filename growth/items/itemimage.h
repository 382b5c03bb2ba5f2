#pragma once
// itemimage ("ItemImage"): one equipment item drawn large for the moments
// that present it. A weapon or a wing is worn by a hero figure playing its
// showcase; a dress is its large illustration; anything else (and a dress
// drawn as an icon) is its icon at twice its size. Exactly one picture shows:
// the one of the latest call, returned so the caller can place and fade it.

#include <array>
#include <memory>
#include <string>

#include "core/scenery/spineloader.h"
#include "core/ui/uibase.h"
#include "platform/app/tween.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

// What getItem hands back, whichever kind of picture it is.
class ItemPicture {
public:
    enum class Kind { Figure, Icon, Dress };
    virtual ~ItemPicture() = default;
    virtual Kind kind() const = 0;
    virtual void setPosition(double x, double y) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual plat::TweenHandle transitionFrom(plat::TweenParams params) = 0;
    virtual void setAlpha(double alpha) = 0;
    virtual plat::DisplayObject& displayObject() = 0;
};

class ItemImage : public UIBase {
public:
    static constexpr double kFigureScale = 1.4, kDressScale = 1.4, kIconScale = 2;
    static constexpr int kHeroes = 4;

    ItemImage(GameContext& context, ModuleNetwork& network);
    ~ItemImage() override;

    const char* displayName() const override { return "ItemImage"; }

    void initialize() override;
    // Shows the picture of an equipment number and returns it; mode "icon"
    // draws a dress as its icon. Null (nothing shown) for a number with no row.
    ItemPicture* getItem(const plat::Json& equipNo, const std::string& mode = "");

    // The figure of hero 20001..20004.
    SpineLoader& figure(int hero) const;
    const std::shared_ptr<plat::Sprite>& icon() const { return icon_; }
    const std::shared_ptr<plat::Sprite>& dressIcon() const { return dressIcon_; }
    const std::shared_ptr<plat::ImageSheet>& dressSheet() const { return dressSheet_; }

private:
    struct Figure;
    struct SpritePicture;

    ItemPicture* iconPath(const std::string& frame, int equipSlot);
    void hideAll();

    ModuleNetwork& network_;
    plat::Json baseRows_;
    std::array<std::shared_ptr<SpineLoader>, kHeroes> charTables_;
    std::array<std::unique_ptr<Figure>, kHeroes> figures_;
    std::shared_ptr<plat::Sprite> icon_, dressIcon_;
    std::shared_ptr<plat::ImageSheet> dressSheet_;
    std::unique_ptr<SpritePicture> iconPicture_, dressPicture_;
};

// The skeleton options of a hero's showcase figure.
SpineOptions heroFigureOptions(int hero);

}  // namespace ov
