// The skeleton on the display list: parts in draw order with their tint and
// blend, images asked of the game once per name, pause and resume.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/canvas.h"
#include "platform/display/sheet.h"
#include "platform/display/texture.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"
#include "platform/skeleton/skeleton_node.h"
#include "tests/platform/skeleton/skeleton_fixture.h"

namespace plat::skel {
namespace {

// One opaque white RGBA pixel.
std::shared_ptr<Texture> whitePixel() {
    return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
}

// Remembers what would be drawn.
class RecordingCanvas : public Canvas {
public:
    // The vertices are copied, so the record stays valid after the caller reuses or frees its
    // buffer. Indices are ignored; the tests look at corners and states only.
    void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount, const std::uint16_t*,
                       std::size_t) override {
        states.push_back(state);
        batches.emplace_back(vertices, vertices + vertexCount);
    }
    std::vector<DrawState> states;
    std::vector<std::vector<Vertex>> batches;
};

// The image callback writes to asked and reads texture through this. Both are declared before
// node, so they are destroyed after it. The image covers u 0.5 to 1 and v 0 to 0.5 of the texture,
// which makes an unmapped uv easy to tell from a mapped one.
class SkeletonNodeTest : public ::testing::Test {
protected:
    std::vector<std::string> asked;
    std::shared_ptr<Texture> texture = whitePixel();
    std::shared_ptr<SkeletonNode> node = make<SkeletonNode>(testing::loadArm(), [this](const std::string& name) {
        asked.push_back(name);
        return AttachmentImage{texture, 0.5, 0, 1, 0.5};
    });
};

TEST_F(SkeletonNodeTest, SetupPoseParts) {
    // Builds the parts for the current pose without moving time on.
    node->refresh();
    ASSERT_EQ(node->parts().size(), 3u);
    ASSERT_EQ(node->numChildren(), 3);
    // The region, y flipped for the display: its top left corner (-5, 5) is at (-5, -5).
    const auto& body = node->parts()[0]->vertices();
    EXPECT_NEAR(body[1].x, -5, 1e-9);
    EXPECT_NEAR(body[1].y, -5, 1e-9);
    EXPECT_FLOAT_EQ(node->parts()[0]->fillColor().g, 128 / 255.0f);
    EXPECT_EQ(node->parts()[2]->blendMode(), BlendMode::Add);
    EXPECT_EQ(asked, (std::vector<std::string>{"torso", "flag", "sleeve"}));

    // Region uvs land inside the image's rectangle of the texture.
    RecordingCanvas canvas;
    // The node draws through the context's canvas, so each part arrives as one recorded batch, in
    // draw order.
    DrawContext context;
    context.canvas = &canvas;
    node->render(context);
    ASSERT_EQ(canvas.batches.size(), 3u);
    EXPECT_FLOAT_EQ(canvas.batches[0][1].u, 0.5f);  // top left
    EXPECT_FLOAT_EQ(canvas.batches[0][1].v, 0);
    EXPECT_FLOAT_EQ(canvas.batches[0][0].v, 0.5f);  // bottom left
}

TEST_F(SkeletonNodeTest, PartsFollowAttachmentsAndDrawOrder) {
    // The updates below add up: the checks happen at 0.6, 0.8 and 0.95 seconds of the animation.
    node->setAnimation("wave", false);
    node->update(0.6);  // body hidden, weights moved to the back
    ASSERT_EQ(node->parts().size(), 2u);
    EXPECT_EQ(node->child(0), node->parts()[0]);
    EXPECT_EQ(node->parts()[0]->blendMode(), BlendMode::Add);
    node->update(0.2);  // body back, still behind... weights first
    ASSERT_EQ(node->parts().size(), 3u);
    EXPECT_EQ(node->parts()[0]->blendMode(), BlendMode::Add);
    node->update(0.15);  // setup order again
    EXPECT_EQ(node->parts()[2]->blendMode(), BlendMode::Add);
    // Each image was asked for once however often it came back.
    EXPECT_EQ(asked.size(), 3u);
}

// Both are set after the parts exist and still reach them at render. The filter travels in the
// draw state, while the alpha is multiplied into the vertex colours.
TEST_F(SkeletonNodeTest, GroupFilterAndAlphaReachEveryPart) {
    node->refresh();
    node->setFilter(FilterKind::Grayscale, 1);
    node->setAlpha(0.5);
    RecordingCanvas canvas;
    DrawContext context;
    context.canvas = &canvas;
    node->render(context);
    ASSERT_EQ(canvas.states.size(), 3u);
    for (const auto& state : canvas.states) EXPECT_EQ(state.filter, FilterKind::Grayscale);
    EXPECT_FLOAT_EQ(canvas.batches[1][0].a, 0.5f);
}

TEST_F(SkeletonNodeTest, PauseHoldsTheTimeAndResumeGoesOn) {
    int completions = 0;
    node->state().onComplete = [&](int) { ++completions; };
    node->setAnimation("wave", false);
    node->update(0.5);
    node->pause();
    // Would run far past the end of the one-second animation if pausing did not drop it.
    node->update(3);
    EXPECT_DOUBLE_EQ(node->state().time(), 0.5);
    EXPECT_EQ(completions, 0);
    node->resume();
    // Reaches 0.99, just short of the end; the next step reaches 1.01 and completes once.
    node->update(0.49);
    EXPECT_EQ(completions, 0);
    node->update(0.02);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonNodeTest, CallbackMayDropTheLastHoldOnTheNode) {
    node->setAnimation("wave", false);
    node->state().onComplete = [this](int) { node.reset(); };
    std::weak_ptr<SkeletonNode> watch = node;
    // The callback runs inside update and resets the fixture's pointer, the only lasting owner. A
    // raw pointer makes the call without adding another, and the weak one shows afterwards that
    // the node is really gone.
    SkeletonNode* raw = node.get();
    raw->update(1.5);  // sanitizers catch any use after the release
    EXPECT_TRUE(watch.expired());
}

TEST_F(SkeletonNodeTest, RestartGoesBackToTheSetupPoseAndTheStart) {
    node->setAnimation("wave", true);
    node->update(0.25);
    node->restart();
    EXPECT_EQ(node->state().time(), 0);
    node->refresh();
    // A quarter second in, the root had moved to x = 15.625, so 0 shows the pose was reset along
    // with the clock. The loop flag has to survive the restart.
    EXPECT_NEAR(node->skeleton().bone("root").worldX, 0, 1e-9);
    EXPECT_TRUE(node->state().loop());
}

TEST_F(SkeletonNodeTest, WearingSkinsReplacesTheMergedSkin) {
    // Names that are not found come back to the caller, and the skins that do exist are worn all
    // the same.
    auto missing = node->wearSkins({"red", "hat"});
    EXPECT_EQ(missing, std::vector<std::string>{"hat"});
    node->refresh();
    EXPECT_EQ(node->skeleton().slot("body").attachment->name, "torso_red");
    node->wearSkins({"blue"});
    // Counts the skins called all: the second call must replace the merged skin, not add another
    // beside it.
    int merged = 0;
    for (const auto& skin : node->data()->skins()) merged += skin->name() == "all";
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(node->skeleton().slot("skin").attachment->name, "flag_blue");
}

TEST(SheetOrFileImagesTest, SheetFramesFirstThenLooseFiles) {
    TempFolder folder;
    std::string png = folder.path() + "/sheet.png";
    writePng(png, std::vector<std::uint8_t>(4 * 4, 255), 2, 2);
    // The frame at (10, 20), sized 30 x 40, on content of 100 x 200 gives u from 10 / 100 to 40 /
    // 100 and v from 20 / 200 to 60 / 200. The PNG is only 2 x 2, so dividing by its real size
    // would give other numbers.
    auto sheet = std::make_shared<ImageSheet>(std::vector<SheetFrame>{{"torso", 10, 20, 30, 40}}, 100, 200, png);
    auto images = sheetOrFileImages(sheet, folder.path() + "/charoptions/");
    // The frame's rectangle over the sheet's content size.
    AttachmentImage torso = images("torso");
    EXPECT_EQ(torso.texture, sheet->texture());
    EXPECT_DOUBLE_EQ(torso.u0, 0.1);
    EXPECT_DOUBLE_EQ(torso.v0, 0.1);
    EXPECT_DOUBLE_EQ(torso.u1, 0.4);
    EXPECT_DOUBLE_EQ(torso.v1, 0.3);
    try {
        // In neither the sheet nor the folder. The path is the prefix, the name and .png joined as
        // they are, so the prefix needs its closing slash.
        images("hat");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), folder.path() + "/charoptions/hat.png is not exist!!");
    }
    std::filesystem::create_directories(folder.path() + "/charoptions");
    writePng(folder.path() + "/charoptions/hat.png", std::vector<std::uint8_t>(4, 255), 1, 1);
    // The same lookup object finds the file once it exists, so the earlier failure was not
    // remembered.
    EXPECT_EQ(images("hat").texture->width(), 1);
}

}  // namespace
}  // namespace plat::skel
