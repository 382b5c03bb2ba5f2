/*
 * Fills one view with a sample of images, shapes, blends, filters, masks, widgets and text. The
 * art is painted into a folder under the temporary directory before anything else, because the
 * single images, the mask and the bitmap font are then read from that folder. Small helpers
 * position a node, insert it into its parent and hand it back, so blend, filter or colour can be
 * set afterwards on the node already in the tree. The scene itself keeps just the object that runs
 * the skeleton and the sparks.
 */
#include "platform/demo/demo_scene.h"

#include "platform/demo/demo_art.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/container.h"
#include "platform/display/image.h"
#include "platform/display/mesh.h"
#include "platform/display/rect.h"
#include "platform/display/sheet_library.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/display/texture.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/button.h"

namespace plat::demo {

namespace {

Color color(Rgb c) { return Color::rgb255(c.r, c.g, c.b); }

// Keeps the node's concrete type, so a caller can go on to call play() on a Sprite or setMask() on
// an Image without a cast.
template <typename T>
std::shared_ptr<T> place(Group& parent, std::shared_ptr<T> node, double x, double y) {
    node->setPosition(x, y);
    parent.insert(node);
    return node;
}

std::shared_ptr<Rect> rect(Group& parent, double x, double y, double w, double h, Rgb c) {
    auto r = place(parent, make<Rect>(w, h), x, y);
    r->setFillColor(color(c));
    return r;
}

}  // namespace

void DemoScene::create(const Json&) {
    Runtime& runtime = Runtime::current();
    // Taken from the device rather than from its configuration, since making the temporary
    // directory private may have moved it to another path.
    std::string art = runtime.device().temporaryDirectory() + "/platform_demo";
    paintDemoArt(art, FontLibrary::shared().pathFor("NanumGothic"));
    // The library lasts only for this call. The Image made from the sheet holds its own shared
    // pointer, so the sheet outlives the library.
    SheetLibrary library(runtime.device().resourceDirectory() + "/imageAtlases",
                         {runtime.device().temporaryDirectory()});
    auto sheet = library.get("platform_demo");
    Group& view = this->view();

    // Row 1: sheet image, mirrored sprite, rotated group, add and screen blends, mesh.
    place(view, Image::fromSheet(sheet, sheet->requireFrame("green")), 80, 80);

    // Frames are found by name, so the sequence does not depend on their order in the sheet.
    SpriteSequence flip;
    flip.name = "flip";
    flip.frames = {sheet->requireFrame("split_a"), sheet->requireFrame("split_b")};
    flip.time = 800;
    auto sprite = place(view, make<Sprite>(sheet, std::vector<SpriteSequence>{flip}), 240, 80);
    // A scale of -1 sends local x = 10 to -10 before the node is moved to 240, so the frame is
    // mirrored but stays in its cell.
    sprite->setXScale(-1);
    sprite->play();

    auto turned = place(view, make<Group>(), 400, 80);
    // The bar sits unrotated at the group's origin and turns with its parent: at 45 degrees,
    // clockwise with y pointing down, its local point (50, 0) lands near (35, 35) from the group's
    // position.
    turned->setRotation(45);
    rect(*turned, 0, 0, 100, 12, kWhite);

    rect(view, 545, 80, 50, 50, kRed);
    // The squares are 50 wide and 30 apart, so a strip 20 wide overlaps and shows the blend beside
    // both plain colours.
    rect(view, 575, 80, 50, 50, kGreen)->setBlendMode(BlendMode::Add);

    rect(view, 705, 80, 50, 50, kBlue);
    auto grey = rect(view, 735, 80, 50, 50, kWhite);
    // Replaces the white passed to rect(). Screen with white would give plain white everywhere,
    // while 128/255 lifts a channel at 0 to about 0.5 and leaves one at 1 unchanged.
    grey->setFillColor(Color::rgb255(128, 128, 128));
    grey->setBlendMode(BlendMode::Screen);

    auto orange = TextureCache::shared().get(art + "/orange.png");
    // One triangle with y pointing down: the two lower corners take the bottom corners of the
    // texture (v = 1), and the tip at y = -40 takes the middle of its top edge (0.5, 0).
    place(view,
          make<Mesh>(orange, std::vector<Point>{{-40, 40}, {40, 40}, {0, -40}},
                     std::vector<Point>{{0, 1}, {1, 1}, {0.5, 0}}, std::vector<std::uint16_t>{0, 1, 2}),
          880, 80);

    // Row 2: grayscale and hue filters, a masked image, a clipped container, a button.
    place(view, Image::fromFile(art + "/red.png"), 80, 240)->setFilter(FilterKind::Grayscale, 1);
    place(view, Image::fromFile(art + "/red.png"), 240, 240)->setFilter(FilterKind::Hue, 120);

    auto masked = place(view, Image::fromFile(art + "/orange.png", 100, 100), 400, 240);
    masked->setMask(Mask{art + "/mask.png", 0, 0, 1.5, 1.5, 0});

    // The square inside is 140 on each side, so the 60 x 60 box cuts it and the clipping is
    // visible.
    auto clip = place(view, make<Container>(60, 60), 560, 240);
    rect(*clip, 0, 0, 140, 140, kCyan);

    place(view, Image::fromSheet(sheet, sheet->requireFrame("star")), 720, 240);
    ButtonOptions button;
    button.sheet = sheet;
    button.defaultFrame = "button";
    button.overFrame = "button_press";
    button.id = "demo";
    place(view, Button::create(button), 880, 240);

    // Row 3: bitmap-font digits and a multiply blend.
    BitmapFonts::shared().registerFont("demo_digits", art + "/digits.fnt");
    // The font has to be registered by now, because the BitmapText constructor looks the name up
    // and raises when it is missing.
    auto digits = place(view, make<BitmapText>("demo_digits", "0123456789"), 240, 400);
    digits->setFillColor(color(kYellow));
    rect(view, 640, 400, 60, 60, kYellow);
    rect(view, 660, 400, 60, 60, kCyan)->setBlendMode(BlendMode::Multiply);

    // A waving skeleton and a fountain of additive sparks.
    media_ = std::make_unique<DemoMedia>(view, art);

    // Row 4: TrueType text, Korean and English.
    TextOptions korean;
    korean.text = "안녕하세요, 오스트라바인";
    korean.font = "SeoulHangangEB";
    korean.fontSize = 36;
    place(view, make<Text>(korean), 480, 520);
    TextOptions english;
    english.text = "Ostravine platform demo";
    english.font = "Helvetica";
    english.fontSize = 28;
    english.width = 600;
    english.align = TextAlign::Center;
    place(view, make<Text>(english), 480, 590)->setFillColor(color(kCyan));
}

}  // namespace plat::demo
