/*
 * Gives the battle effect tests a common stage. The constructor inserts the layers into the stage
 * and registers one in-memory font under both combo font names. ownerImage() hangs a sprite in a
 * layer and keeps a shared handle to it, so that the destructor can remove the images before the
 * layers that hold them.
 */
#pragma once
// Battle feedback on a test runtime: the shipped descriptors with 1x1 art,
// a layer setter, scripted draws, an owner image on the in-game sheet, and
// the two combo fonts made in code.

#include "battle/collision/collisiontype.h"
#include "core/scenery/imagesheetloader.h"
#include "core/scenery/layersetter.h"
#include "platform/display/bitmap_text.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {

inline plat::BmFont comboTestFont() {
    plat::BmFont font;
    font.lineHeight = 40;
    font.base = 32;
    font.scaleW = font.scaleH = 256;
    font.pages = {"combo.png"};
    // Covers just the characters of texts such as "25 h". Each one advances 20, so that string
    // advances 80.
    for (char c : std::string("0123456789 h")) {
        plat::BmGlyph glyph;
        glyph.id = c;
        glyph.width = 20;
        glyph.height = 30;
        glyph.xadvance = 20;
        font.glyphs[c] = glyph;
    }
    return font;
}

class EffectsTest : public UiTest {
protected:
    EffectsTest() {
        layers.initialize();
        runtime.stage().insert(layers.display_obj());
        for (const char* name : {"comboFont", "comboFont_w"}) {
            plat::BitmapFonts::shared().registerFont(name, comboTestFont(), {"combo.png"});
        }
    }
    ~EffectsTest() override {
        for (auto& image : images) image->removeAll();
        layers.removeAll();
    }

    // The hero flag picks both the layer and the collision type, so the two cannot disagree. The
    // caller shares ownership with the images list.
    std::shared_ptr<imagesheetloader> ownerImage(double x, double y, bool hero) {
        auto image = std::make_shared<imagesheetloader>(context);
        ImageSheetOptions o;
        o.imageSheet = "images/ui/ingame/ingame.png";
        o.imageSheetLua = "imageAtlases.ingame";
        plat::SpriteSequence stand;
        stand.name = "stand";
        o.sequence = {stand};
        image->load(o);
        layers.setObj(image->getObj(), hero ? "pc" : "enemy_front");
        image->setPosition(x, y);
        image->body().setCollisionType(
            std::string(collisiontype::name(hero ? collisiontype::PC : collisiontype::ENEMY)));
        images.push_back(image);
        return image;
    }

    void ms(double n) { runtime.app().advanceMs(n); }

    layerSetter layers;
    plat::ScriptedRandom draws;
    std::vector<std::shared_ptr<imagesheetloader>> images;
};

}  // namespace ov::testing
