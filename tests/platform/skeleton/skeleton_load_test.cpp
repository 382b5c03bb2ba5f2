// Reading export files: curves, and every kind of bad file giving a clear
// error instead of a crash.

#include <gtest/gtest.h>

#include "platform/skeleton/animation.h"
#include "platform/skeleton/curve.h"
#include "tests/platform/skeleton/skeleton_fixture.h"

namespace plat::skel {
namespace {

TEST(CurveTest, LinearSteppedAndBezier) {
    EXPECT_DOUBLE_EQ(Curve::linear().apply(0.3), 0.3);
    EXPECT_DOUBLE_EQ(Curve::stepped().apply(0.9), 0);
    // Control x at 1/3 and 2/3 keep the time axis straight; y 0 and 1 ease in and out:
    // 3 * 0.25^2 * 0.75 + 0.25^3 = 0.15625.
    EXPECT_NEAR(Curve::bezier(1.0 / 3, 0, 2.0 / 3, 1).apply(0.25), 0.15625, 1e-9);
    // A curved time axis: x(t) = 0.5 at t = 0.5 by symmetry, where y = 0.5.
    EXPECT_NEAR(Curve::bezier(0.9, 0, 0.1, 1).apply(0.5), 0.5, 1e-9);
    // Both control points have x 0 and y 1, so x(t) = t^3 and y(t) = 1 - (1 - t)^3. For x = 0.1
    // that is t = 0.464 and y = 0.846. The time axis has no slope at t = 0, a hard start for a
    // solver that divides by the slope.
    auto steep = Curve::bezier(0, 1, 0, 1);
    EXPECT_NEAR(steep.apply(1), 1, 1e-9);
    EXPECT_GT(steep.apply(0.1), 0.5);
}

TEST(SkeletonLoadTest, FixtureContents) {
    auto data = testing::loadArm();
    EXPECT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->slots[2].blend, BlendMode::Add);
    EXPECT_FLOAT_EQ(data->slots[0].color.g, 128 / 255.0f);
    EXPECT_EQ(data->events.at("shout").stringValue, "hey");
    // Stops the test here on null, because the next line dereferences the result.
    ASSERT_NE(data->findAnimation("wave"), nullptr);
    EXPECT_DOUBLE_EQ(data->findAnimation("wave")->duration(), 1);
    EXPECT_EQ(data->animationNames(), (std::vector<std::string>{"idle", "wave"}));
    // Found by slot index and attachment name, so this also depends on the order of the slots in
    // the file.
    auto sleeve = data->defaultSkin()->find(2, "sleeve");
    EXPECT_EQ(sleeve->type, AttachmentType::SkinnedMesh);
    EXPECT_EQ(sleeve->vertexCount(), 3);
    // Deform values of a weighted mesh come in x, y pairs for each bone a vertex hangs on, not for
    // each vertex. Two of the three vertices have one bone and the middle one has two: 4 pairs, 8
    // values.
    EXPECT_EQ(sleeve->deformLength(), 8u);
}

// One broken file and the error it has to cause. The name also becomes part of the test's name, so
// it must be unique and made of letters, digits and underscores.
struct BadFile {
    const char* name;
    std::string json;
    const char* message;  // part of the error's text
};

// A valid two-bone file for the case to break in one place. Root has index 0 and arm index 1. A
// comma comes before rest, so it must hold at least one member and cannot be empty.
std::string withBones(const std::string& rest) {
    return R"({ "bones": [ { "name": "root" }, { "name": "arm", "parent": "root" } ], )" + rest + "}";
}

// Puts one attachment, given as a complete JSON object, under the name a on slot s of the default
// skin. The bones and the slot are valid, so the error can only come from the attachment.
std::string withSkin(const std::string& attachment) {
    return withBones(R"("slots": [ { "name": "s", "bone": "arm" } ], "skins": { "default": { "s": { "a": )" +
                     attachment + "} } }");
}

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

// The label passed to parseSkeleton must show up in the message next to the problem, so that a
// user can tell which file is bad. An exception of another type is not caught here and fails the
// test as well.
TEST_P(BadFileTest, GivesAClearError) {
    const BadFile& bad = GetParam();
    try {
        parseSkeleton(bad.json, 1, "bad.json");
        FAIL() << bad.name << ": no error";
    } catch (const SkeletonError& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("skeleton bad.json"), std::string::npos) << text;
        EXPECT_NE(text.find(bad.message), std::string::npos) << bad.name << ": " << text;
    }
}

// Index cases go just past what the file holds. Three uv pairs make three vertices, so triangle
// corner 3 is outside 0 to 2. Weighted vertices list a bone count, then bone, x, y and weight for
// each bone: [1, 7, 0, 0, 1] asks for bone 7 where only 0 and 1 exist. One plain vertex takes two
// deform values, not three. The values 1e30 and -1e300 do not fit an integer, so they have to be
// refused before any conversion.
INSTANTIATE_TEST_SUITE_P(
    Skeleton, BadFileTest,
    ::testing::Values(
        BadFile{"NotJson", "{ \"bones\": [ ", "not valid JSON"}, BadFile{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadFile{"NoBones", "{}", "has no bones"},
        BadFile{"UnknownParent", R"({ "bones": [ { "name": "arm", "parent": "body" } ] })", "unknown bone \"body\""},
        BadFile{"WrongType", R"({ "bones": [ { "name": "root", "x": "ten" } ] })", "field \"x\" of the wrong type"},
        BadFile{"SlotOnUnknownBone", withBones(R"("slots": [ { "name": "s", "bone": "leg" } ])"),
                "unknown bone \"leg\""},
        BadFile{"BadColour", withBones(R"("slots": [ { "name": "s", "bone": "arm", "color": "red" } ])"),
                "not RRGGBBAA"},
        BadFile{"SkinOfUnknownSlot", withBones(R"("skins": { "default": { "hat": { "a": {} } } })"),
                "unknown slot \"hat\""},
        BadFile{"ImagePathWithSlash", withSkin(R"({ "path": "images/a" })"), "not a bare name"},
        BadFile{"ImagePathWithDots", withSkin(R"({ "name": "..a" })"), "not a bare name"},
        BadFile{"UnknownAttachmentType", withSkin(R"({ "type": "linkedmesh" })"), "unknown type \"linkedmesh\""},
        BadFile{"TriangleOutsideMesh",
                withSkin(R"({ "type": "mesh", "uvs": [0,0, 1,0, 1,1], "vertices": [0,0, 1,0, 1,1],
                              "triangles": [0, 1, 3] })"),
                "triangle corner outside"},
        BadFile{"HugeTriangleIndex",
                withSkin(R"({ "type": "mesh", "uvs": [0,0], "vertices": [0,0], "triangles": [1e30, 0, 0] })"),
                "not a whole number"},
        BadFile{
            "HugeWeightCount",
            withSkin(R"({ "type": "skinnedmesh", "uvs": [0,0], "vertices": [-1e300, 0, 0, 0, 1], "triangles": [] })"),
            "not a whole number"},
        BadFile{"WeightOnUnknownBone",
                withSkin(R"({ "type": "skinnedmesh", "uvs": [0,0], "vertices": [1, 7, 0, 0, 1], "triangles": [] })"),
                "bone that does not exist"},
        BadFile{"IkChainNotParentAndChild",
                withBones(R"("ik": [ { "name": "k", "bones": [ "arm", "root" ], "target": "root" } ])"),
                "not the child of the first"},
        BadFile{"UnknownEvent", withBones(R"("animations": { "a": { "events": [ { "time": 0, "name": "boom" } ] } })"),
                "unknown event \"boom\""},
        BadFile{"BadCurve",
                withBones(
                    R"("animations": { "a": { "bones": { "arm": { "rotate": [ { "time": 0, "curve": [1] } ] } } } })"),
                "curve that is neither"},
        BadFile{"KeysOutOfOrder",
                withBones(
                    R"("animations": { "a": { "bones": { "arm": { "rotate": [ { "time": 1 }, { "time": 0 } ] } } } })"),
                "out of time order"},
        BadFile{"UnknownBoneTimeline", withBones(R"("animations": { "a": { "bones": { "arm": { "shear": [] } } } })"),
                "not a known bone timeline"},
        BadFile{"DeformTooLong", withBones(R"("slots": [ { "name": "s", "bone": "arm" } ],
                    "skins": { "default": { "s": { "a": { "type": "mesh", "uvs": [0,0], "vertices": [0,0] } } } },
                    "animations": { "a": { "ffd": { "default": { "s": { "a": [ { "vertices": [1, 2, 3] } ] } } } } })"),
                "more deform values"},
        BadFile{"DrawOrderOutOfRange", withBones(R"("slots": [ { "name": "s", "bone": "arm" } ],
                    "animations": { "a": { "drawOrder": [ { "offsets": [ { "slot": "s", "offset": 3 } ] } ] } })"),
                "outside the draw order"}),
    [](const auto& test) { return std::string(test.param.name); });

// Opening the file fails before there is any JSON to parse, yet callers get the same exception
// type as for bad contents.
TEST(SkeletonLoadTest, MissingFileIsAClearError) {
    EXPECT_THROW(loadSkeletonFile("/nonexistent/skeleton.json"), SkeletonError);
}

}  // namespace
}  // namespace plat::skel
