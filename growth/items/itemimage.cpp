/*
 * Shows one item at a time as an animated hero figure, a large dress picture or a plain icon, and
 * hands it out as an ItemPicture so that callers treat the three alike. initialize() makes the
 * figures and both sprites once and hides them. getItem() hides what was shown, finds the item's
 * row in the base table and picks the kind by equipment slot, image name and mode. The pointer it
 * returns belongs to this object and is reused, so the next getItem() may change the same picture.
 */
#include "growth/items/itemimage.h"

#include "core/console.h"
#include "core/functions.h"
#include "growth/common/recordfields.h"
#include "online/gateway/module_network.h"
#include "platform/app/life_token.h"
#include "platform/display/sheet_library.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

// Hero numbers are turned into array places by taking this away: 20003 is place 2.
constexpr int kFirstHero = 20001;

struct HeroFigureFiles {
    const char* skeleton;
    const char* sheet;
    const char* descriptor;
};
const HeroFigureFiles kFigures[ItemImage::kHeroes] = {
    {"images/character/ch_zuzur.json", "images/character/zuzur.png", "imageAtlases.zuzur"},
    {"images/character/ch_archer.json", "images/character/elfarcher.png", "imageAtlases.elfarcher"},
    {"images/character/ch_berserk.json", "images/character/berserker.png", "imageAtlases.berserker"},
    {"images/character/ch_coil.json", "images/character/coil.png", "imageAtlases.coil"},
};

std::string iconPlaceholder(int equipSlot) {
    switch (equipSlot) {
        case 2: return "hat_dummy";
        case 3: return "ring_dummy";
        case 4: return "necklace_dummy";
        case 5: return "dress_dummy";
        default: return "special_dummy";
    }
}

}  // namespace

// The number indexes the table without a range test, so it must be one of the kHeroes numbers from
// kFirstHero on. getItem() brings the number into that range for figure(), which has the same
// need.
SpineOptions heroFigureOptions(int hero) {
    const HeroFigureFiles& files = kFigures[hero - kFirstHero];
    SpineOptions options;
    options.jsonFile = files.skeleton;
    options.imageSheet = files.sheet;
    options.imageSheetLua = files.descriptor;
    options.scale = ItemImage::kFigureScale;
    options.optionFolder = "images/charoptions/";
    return options;
}

// Lets a hero's loader be used as an ItemPicture. It keeps only a reference, so the loader, held
// in charTables_, has to outlive it.
struct ItemImage::Figure : ItemPicture {
    explicit Figure(SpineLoader& figure) : loader(figure) {}
    Kind kind() const override { return Kind::Figure; }
    void setPosition(double x, double y) override { loader.setPosition(x, y); }
    void show() override { loader.show(); }
    void hide() override { loader.hide(); }
    plat::TweenHandle transitionFrom(plat::TweenParams params) override {
        return loader.transitionFrom(std::move(params));
    }
    void setAlpha(double alpha) override { loader.setAlpha(alpha); }
    plat::DisplayObject& displayObject() override { return *loader.getObj(); }
    SpineLoader& loader;
};

// Does the same for a sprite and serves both the icon and the dress; kind_ tells them apart. A
// sprite has no transition of its own, so the tween service runs it, with this picture's life
// token.
struct ItemImage::SpritePicture : ItemPicture {
    SpritePicture(plat::TweenService& tweens, std::shared_ptr<plat::Sprite> shown, Kind kind)
        : tweens_(tweens),
          sprite(std::move(shown)),
          kind_(kind) {}
    Kind kind() const override { return kind_; }
    void setPosition(double x, double y) override { sprite->setPosition(x, y); }
    void show() override { sprite->setVisible(true); }
    void hide() override { sprite->setVisible(false); }
    plat::TweenHandle transitionFrom(plat::TweenParams params) override {
        return tweens_.from(alive_, sprite, std::move(params));
    }
    void setAlpha(double alpha) override { sprite->setAlpha(alpha); }
    plat::DisplayObject& displayObject() override { return *sprite; }
    plat::TweenService& tweens_;
    std::shared_ptr<plat::Sprite> sprite;
    Kind kind_;
    plat::LifeToken alive_;
};

ItemImage::ItemImage(GameContext& context, ModuleNetwork& network)
    : UIBase(context, itemIconSheet(network.getCurrentCharacter())),
      network_(network) {}

// Defined below the nested picture types, where they are complete and can be destroyed.
ItemImage::~ItemImage() = default;

SpineLoader& ItemImage::figure(int hero) const { return *charTables_[static_cast<std::size_t>(hero - kFirstHero)]; }

void ItemImage::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    // The table is fetched once and searched again by each getItem().
    baseRows_ = network_.tableRows("json_equipbaseinfo");
    for (int i = 0; i < kHeroes; ++i) {
        auto loader = std::make_shared<SpineLoader>(context());
        loader->load(kFigureScale, heroFigureOptions(kFirstHero + i));
        display_obj()->insert(loader->getObj());
        loader->hide();
        removes.push_back(loader);
        // The figure takes a reference to the loader itself, so moving the shared pointer into
        // charTables_ on the next line leaves it valid. That move comes last because the pointer
        // is empty afterwards.
        figures_[static_cast<std::size_t>(i)] = std::make_unique<Figure>(*loader);
        charTables_[static_cast<std::size_t>(i)] = std::move(loader);
    }
    icon_ = newImage("wings_dummy");
    icon_->setVisible(false);
    iconPicture_ = std::make_unique<SpritePicture>(context().app().tweens(), icon_, ItemPicture::Kind::Icon);

    const std::string hero = std::to_string(network_.getCurrentCharacter());
    // One descriptor for both languages.
    dressSheet_ = loadSheet(context(), "imageAtlases.gacharesult_" + hero,
                            "images/ui/equipshopscene/gacharesult_" + hero + ".png");
    // The sheet's first frame merely gives the sprite something to be made from; getItem() sets
    // the item's frame.
    dressIcon_ = wholeSheetSprite(dressSheet_, dressSheet_->frame(1).name);
    display_obj()->insert(dressIcon_);
    dressIcon_->setVisible(false);
    dressPicture_ = std::make_unique<SpritePicture>(context().app().tweens(), dressIcon_, ItemPicture::Kind::Dress);
    hide();
}

void ItemImage::hideAll() {
    for (auto& loader : charTables_) loader->hide();
    icon_->setVisible(false);
    dressIcon_->setVisible(false);
}

ItemPicture* ItemImage::getItem(const Json& equipNo, const std::string& mode) {
    // This shows the parent object and hideAll() then clears its children. An item without a row
    // therefore leaves nothing to see and returns null.
    show();
    hideAll();
    const Json* row = findTable(baseRows_, "equipNo", equipNo);
    if (!row) {
        consolePrint("no equipment row for " + plat::toText(equipNo) + ": no picture");
        return nullptr;
    }
    const std::string imageFile = textField(*row, "imageFile");
    const int slot = intField(*row, "equipSlot");
    int hero = intField(*row, "charLimit");
    // An item that is not limited to one of the heroes, such as one with 20000, is shown on the
    // first hero's figure.
    if (hero < kFirstHero || hero >= kFirstHero + kHeroes) hero = kFirstHero;

    // Slots 1 and 6 are shown worn on the hero, with the weapon sequence for 1 and the wing
    // sequence for 6.
    if (slot == 1 || slot == 6) {
        SpineLoader& loader = figure(hero);
        // A skin name from the table is used only as a bare name.
        if (plat::isBareName(imageFile)) loader.setLook({imageFile});
        loader.show();
        loader.setSequence({slot == 1 ? "ui_slotbox_weapon" : "ui_slotbox_wing", true, true, std::nullopt});
        loader.play();
        return figures_[static_cast<std::size_t>(hero - kFirstHero)].get();
    }
    // The large dress picture is for slot 5 only, and not for names that begin with "armour", for
    // the dummy or in "icon" mode. So "dress07" looks for the frame "dress07_gacha", while
    // "armour03" goes on to iconPath().
    if (slot == 5 && imageFile.rfind("armour", 0) != 0 && imageFile != "dress_dummy" && mode != "icon") {
        const std::string frame = imageFile + "_gacha";
        // The frame is changed only if the sheet has it; otherwise a line goes to the console and
        // the sprite is shown with the frame it has.
        if (plat::isBareName(imageFile) && dressSheet_->hasFrame(frame)) {
            dressIcon_->setFrame(dressSheet_->frameIndex(frame));
        } else {
            consolePrint(frame + " is not exits!");
        }
        dressIcon_->setVisible(true);
        dressIcon_->setScale(kDressScale, kDressScale);
        return dressPicture_.get();
    }
    return iconPath(imageFile, slot);
}

ItemPicture* ItemImage::iconPath(const std::string& frame, int equipSlot) {
    std::string shown = frame;
    if (!plat::isBareName(frame) || !sheet()->hasFrame(frame)) {
        consolePrint(frame + "is not exist!");
        shown = iconPlaceholder(equipSlot);
    }
    icon_->setScale(kIconScale, kIconScale);
    setImage(*icon_, shown);
    icon_->setVisible(true);
    return iconPicture_.get();
}

}  // namespace ov
