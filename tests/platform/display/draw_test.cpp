// What nodes hand the canvas, without a GPU: trimmed frames, inherited
// state, alpha, clips, and pictures that fail to load.
#include <gtest/gtest.h>

#include "platform/app/error.h"
#include "platform/display/container.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/texture.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

struct Recorded {
    DrawState state;
    std::vector<Vertex> vertices;
};

// Stands in for the GPU canvas. Vertices are copied so that they can be examined after rendering;
// indices are ignored, so the tests rely on vertex order alone.
struct RecordingCanvas : Canvas {
    std::vector<Recorded> calls;
    void drawTriangles(const DrawState& state, const Vertex* v, std::size_t n, const std::uint16_t*,
                       std::size_t) override {
        calls.push_back({state, std::vector<Vertex>(v, v + n)});
    }
};

// Renders with a fresh context, so a root starts with no inherited state, and returns the draw
// calls in the order they were made.
std::vector<Recorded> draw(const DisplayObject& root) {
    RecordingCanvas canvas;
    DrawContext ctx;
    ctx.canvas = &canvas;
    root.render(ctx);
    return canvas.calls;
}

// 32 x 32 pixels at (128, 64) of a 256 x 128 sheet, 16 right and 8 down inside a 64 x 64 source.
std::shared_ptr<ImageSheet> starSheet(const std::string& png) {
    return std::make_shared<ImageSheet>(std::vector<SheetFrame>{{"star", 128, 64, 32, 32, 16, 8, 64, 64}}, 256, 128,
                                        png);
}

TEST(Draw, ATrimmedFrameDrawsAtItsOffsetWithItsTextureCoordinates) {
    TempFolder folder;
    std::string png = folder.path() + "/sheet.png";
    writePng(png, std::vector<std::uint8_t>(256 * 128 * 4, 255), 256, 128);
    // Texture coordinates are the frame's edges divided by the sheet size: u runs from 128/256 =
    // 0.5 to 160/256 = 0.625, v from 64/128 = 0.5 to 96/128 = 0.75.
    auto sheet = starSheet(png);
    auto natural = Image::fromSheet(sheet, 1);
    natural->setPosition(100, 100);  // source box 68..132
    auto doubled = Image::fromSheet(sheet, 1, 128, 128);
    doubled->setPosition(300, 300);  // source box 236..364
    auto group = make<Group>();
    group->insert(natural);
    group->insert(doubled);
    auto calls = draw(*group);
    ASSERT_EQ(calls.size(), 2u);
    const auto& n = calls[0].vertices;
    // Vertex 0 is the top left corner and vertex 3 the bottom right. The source box starts at 100
    // - 32 = 68; the trim offset (16, 8) moves the drawn part to (84, 76), and its 32 pixels end
    // at (116, 108).
    EXPECT_FLOAT_EQ(n[0].x, 84);
    EXPECT_FLOAT_EQ(n[0].y, 76);
    EXPECT_FLOAT_EQ(n[3].x, 116);
    EXPECT_FLOAT_EQ(n[3].y, 108);
    EXPECT_FLOAT_EQ(n[0].u, 0.5f);
    EXPECT_FLOAT_EQ(n[0].v, 0.5f);
    EXPECT_FLOAT_EQ(n[3].u, 0.625f);
    EXPECT_FLOAT_EQ(n[3].v, 0.75f);
    const auto& d = calls[1].vertices;
    // At 128 x 128 the 64 x 64 source is doubled, and the trim offset and the drawn size must
    // double with it: 16 becomes 32, 8 becomes 16, 32 becomes 64.
    EXPECT_FLOAT_EQ(d[0].x, 236 + 32);
    EXPECT_FLOAT_EQ(d[3].y, 236 + 16 + 64);
    EXPECT_EQ(calls[0].state.texture, sheet->texture().get());
}

TEST(Draw, AMissingSheetPictureIsReportedOnceThenNotDrawn) {
    auto image = Image::fromSheet(starSheet("/nowhere/sheet.png"), 1);
    // The same image is drawn twice on purpose: the first draw throws, and the second must stay
    // quiet, or a missing picture would raise an error on each frame.
    EXPECT_THROW(draw(*image), ScriptError);
    EXPECT_TRUE(draw(*image).empty());
    EXPECT_THROW(TextureCache::shared().get("/nowhere/sheet.png"), ScriptError);  // asking directly still tells
}

TEST(Draw, GroupsPassBlendFilterAndAlphaToChildrenThatSetNone) {
    auto group = make<Group>();
    group->setBlendMode(BlendMode::Screen);
    group->setFilter(FilterKind::Grayscale, 0.5);
    group->setAlpha(0.5);
    auto plain = make<Rect>(10, 10);
    auto own = make<Rect>(10, 10);
    // Only the blend mode is replaced by the child's own. Alpha is different: it multiplies down
    // the tree, giving 0.5 * 0.5 = 0.25.
    own->setBlendMode(BlendMode::Add);
    own->setAlpha(0.5);
    own->setFillColor(Color{1, 0, 0, 1});
    group->insert(plain);
    group->insert(own);
    auto calls = draw(*group);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].state.blend, BlendMode::Screen);
    EXPECT_EQ(calls[0].state.filter, FilterKind::Grayscale);
    EXPECT_FLOAT_EQ(calls[0].state.filterValue, 0.5f);
    EXPECT_FLOAT_EQ(calls[0].vertices[0].a, 0.5f);
    EXPECT_EQ(calls[1].state.blend, BlendMode::Add);
    EXPECT_FLOAT_EQ(calls[1].vertices[0].a, 0.25f);
    // Colour channels are already multiplied by the final alpha, so full red arrives as 1 * 0.25.
    EXPECT_FLOAT_EQ(calls[1].vertices[0].r, 0.25f);  // premultiplied
    EXPECT_FLOAT_EQ(calls[1].vertices[0].g, 0.0f);
}

TEST(Draw, AContainerClipsItsChildrenToItsBox) {
    auto box = make<Container>(40, 20);
    box->setPosition(100, 50);
    auto child = make<Rect>(400, 400);
    box->insert(child);
    auto calls = draw(*box);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_NE(calls[0].state.mask, nullptr);
    // A clip without a texture is the bare box; no mask picture takes part.
    EXPECT_EQ(calls[0].state.mask->texture, nullptr);
    // The box is centred on (100, 50), so it covers x 80 to 120 and y 40 to 60. toMask carries
    // those corners to (0, 0) and (1, 1); what falls outside that unit square is clipped.
    Point topLeft = calls[0].state.mask->toMask.apply({80, 40});
    Point bottomRight = calls[0].state.mask->toMask.apply({120, 60});
    EXPECT_NEAR(topLeft.x, 0, 1e-9);
    EXPECT_NEAR(topLeft.y, 0, 1e-9);
    EXPECT_NEAR(bottomRight.x, 1, 1e-9);
    EXPECT_NEAR(bottomRight.y, 1, 1e-9);
}

TEST(Draw, StrokesFrameTheRectOnItsEdge) {
    auto rect = make<Rect>(100, 50);
    // Puts the rect's top left corner at the origin, so its edges lie at 0, 100 and 50.
    rect->setAnchor(0, 0);
    rect->setStroke(Color{0, 0, 1, 1}, 4);
    auto calls = draw(*rect);
    ASSERT_EQ(calls.size(), 5u);  // fill and four sides
    Bounds outer;
    // Starts at 1 to leave out the fill. A stroke of 4 straddles the edge, 2 outside and 2 inside,
    // hence -2 on the left and 50 + 2 = 52 at the bottom.
    for (std::size_t i = 1; i < calls.size(); ++i) {
        for (auto& v : calls[i].vertices) outer.add(Point{v.x, v.y});
    }
    EXPECT_DOUBLE_EQ(outer.xMin, -2);
    EXPECT_DOUBLE_EQ(outer.yMax, 52);
}

TEST(Draw, HiddenOrTransparentNodesAndTheirChildrenDrawNothing) {
    auto group = make<Group>();
    group->insert(make<Rect>(10, 10));
    group->setAlpha(0);
    EXPECT_TRUE(draw(*group).empty());
    // Alpha goes back to 1 first, so that visibility alone accounts for the second empty result.
    group->setAlpha(1);
    group->setVisible(false);
    EXPECT_TRUE(draw(*group).empty());
}

}  // namespace
}  // namespace plat
