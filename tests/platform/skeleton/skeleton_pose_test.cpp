// World transforms and vertex positions of the arm fixture, worked out by
// hand. Bones: root at the origin; upper at (10, 0) turned 90 degrees, 40
// long; lower at the end of upper, scale 2, aimed by a one-bone IK at goal
// (60, 40).

#include <gtest/gtest.h>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/attachment_geometry.h"
#include "tests/platform/skeleton/skeleton_fixture.h"

namespace plat::skel {
namespace {

constexpr double kTolerance = 1e-6;

void expectPoint(const std::vector<double>& vertices, int index, double x, double y) {
    EXPECT_NEAR(vertices.at(index * 2), x, kTolerance) << "vertex " << index;
    EXPECT_NEAR(vertices.at(index * 2 + 1), y, kTolerance) << "vertex " << index;
}

class SkeletonPoseTest : public ::testing::Test {
protected:
    std::shared_ptr<SkeletonData> data = testing::loadArm();
    Skeleton skeleton{data};
    std::vector<double> vertices;

    void poseAt(double seconds) {
        AnimationState state(data);
        state.setAnimation("wave", false);
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    void verticesOf(const std::string& slot) { computeWorldVertices(skeleton, skeleton.slot(slot), vertices); }
};

TEST_F(SkeletonPoseTest, SetupPoseWorldTransforms) {
    skeleton.updateWorldTransform();
    const Bone& upper = skeleton.bone("upper");
    EXPECT_NEAR(upper.worldX, 10, kTolerance);
    EXPECT_NEAR(upper.worldY, 0, kTolerance);
    // Turned 90 degrees: its x axis points up, its y axis left.
    EXPECT_NEAR(upper.a, 0, kTolerance);
    EXPECT_NEAR(upper.b, -1, kTolerance);
    EXPECT_NEAR(upper.c, 1, kTolerance);
    EXPECT_NEAR(upper.d, 0, kTolerance);

    // At the end of upper, (10, 40); the IK turns it by -90 to point right at
    // the goal (60, 40), so its world rotation is 0 and its axes carry scale 2.
    const Bone& lower = skeleton.bone("lower");
    EXPECT_NEAR(lower.worldX, 10, kTolerance);
    EXPECT_NEAR(lower.worldY, 40, kTolerance);
    EXPECT_NEAR(lower.rotation, 0, kTolerance);
    EXPECT_NEAR(lower.rotationIK, -90, kTolerance);
    EXPECT_NEAR(lower.worldRotation, 0, kTolerance);
    EXPECT_NEAR(lower.a, 2, kTolerance);
    EXPECT_NEAR(lower.d, 2, kTolerance);
}

TEST_F(SkeletonPoseTest, SetupPoseVertices) {
    skeleton.updateWorldTransform();
    // Region 20 x 10 centred at (5, 0) on root.
    verticesOf("body");
    expectPoint(vertices, 0, -5, -5);
    expectPoint(vertices, 1, -5, 5);
    expectPoint(vertices, 2, 15, 5);
    expectPoint(vertices, 3, 15, -5);
    // Mesh on upper: (x, y) lands at (10 - y, x).
    verticesOf("skin");
    expectPoint(vertices, 1, 10, 10);
    expectPoint(vertices, 2, 0, 10);
    // Weighted: v1 is half upper's (20, 0) = (10, 20) and half lower's
    // (10, 0) = (10 + 2 * 10, 40) = (30, 40); v2 sits on goal.
    verticesOf("weights");
    expectPoint(vertices, 0, 10, 0);
    expectPoint(vertices, 1, 20, 30);
    expectPoint(vertices, 2, 60, 40);
}

TEST_F(SkeletonPoseTest, QuarterSecondIntoWave) {
    poseAt(0.25);
    // Root moves along a Bezier with control x at 1/3 and 2/3 (so the time
    // axis is straight) and y 0 and 1: 100 * (3 * 0.25^2 * 0.75 + 0.25^3) = 15.625.
    EXPECT_NEAR(skeleton.bone("root").worldX, 15.625, kTolerance);
    // Upper is half way from 0 to 90 degrees, on top of its setup 90.
    const Bone& upper = skeleton.bone("upper");
    EXPECT_NEAR(upper.worldRotation, 135, kTolerance);
    EXPECT_NEAR(upper.worldX, 25.625, kTolerance);
    // Lower at upper's (40, 0): 25.625 + 40 cos 135, 40 sin 135.
    const Bone& lower = skeleton.bone("lower");
    EXPECT_NEAR(lower.worldX, -2.6592712474619, kTolerance);
    EXPECT_NEAR(lower.worldY, 28.2842712474619, kTolerance);
    // The goal (75.625, 40) in upper's space is (-7.071, -63.640); from lower's
    // place (40, 0) that is atan2(-63.640, -47.071) = -126.488 degrees, and
    // the IK mix is half way down to 0 at this time: -63.244.
    EXPECT_NEAR(lower.rotationIK, -63.2442493089717, kTolerance);
    EXPECT_NEAR(lower.worldRotation, 71.7557506910283, kTolerance);

    // The deform moves flag's vertex 1 a quarter of the way to (20, 0): (12.5, 0).
    verticesOf("skin");
    expectPoint(vertices, 1, 16.7861652351682, 8.8388347648318);
    verticesOf("weights");
    expectPoint(vertices, 0, 25.625, 0);
    expectPoint(vertices, 1, 7.54248141477064, 30.7105089675714);
    expectPoint(vertices, 2, 75.625, 40);

    // Slot colour a quarter of the way from white to transparent black.
    const Color& color = skeleton.slot("body").color;
    EXPECT_NEAR(color.r, 0.75, 1e-6);
    EXPECT_NEAR(color.a, 0.75, 1e-6);
}

TEST_F(SkeletonPoseTest, SteppedKeysAttachmentsAndDrawOrder) {
    using Order = std::vector<int>;
    // Stepped from 0.5: upper holds 90 (plus setup 90) until 1.
    poseAt(0.75);
    EXPECT_NEAR(skeleton.bone("upper").worldRotation, 180, kTolerance);
    EXPECT_EQ(skeleton.slot("body").attachment->name, "torso");
    // Weights moved two places back: weights, body, skin.
    EXPECT_EQ(skeleton.drawOrder(), (Order{2, 0, 1}));

    poseAt(0.6);
    EXPECT_EQ(skeleton.slot("body").attachment, nullptr);
    poseAt(0.95);
    EXPECT_EQ(skeleton.drawOrder(), (Order{0, 1, 2}));
}

TEST_F(SkeletonPoseTest, MirroredSkeletonKeepsTheIkAimed) {
    skeleton.setFlipX(true);
    skeleton.updateWorldTransform();
    const Bone& lower = skeleton.bone("lower");
    EXPECT_NEAR(skeleton.bone("upper").worldX, -10, kTolerance);
    EXPECT_NEAR(lower.worldX, -10, kTolerance);
    EXPECT_NEAR(lower.worldY, 40, kTolerance);
    // Still points at the mirrored goal (-60, 40): its x axis runs to the left.
    EXPECT_NEAR(lower.a, -2, kTolerance);
    EXPECT_NEAR(lower.c, 0, kTolerance);
    verticesOf("body");
    expectPoint(vertices, 2, -15, 5);
}

TEST(SkeletonScaleTest, LoadScaleAppliesToLengthsNotRotations) {
    auto data = testing::loadArm(0.5);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.bone("lower").worldY, 20, kTolerance);
    EXPECT_NEAR(skeleton.bone("upper").worldRotation, 90, kTolerance);
    std::vector<double> vertices;
    computeWorldVertices(skeleton, skeleton.slot("body"), vertices);
    expectPoint(vertices, 2, 7.5, 2.5);
}

TEST(InheritAndFlipTest, BonesThatDoNotInheritAndFlipKeys) {
    // Root turned 90 degrees and stretched 2 in x: its x axis maps (1, 0) to (0, 2).
    const std::string json = R"({
      "bones": [ { "name": "root", "rotation": 90, "scaleX": 2 },
                 { "name": "free", "parent": "root", "x": 10, "inheritRotation": false, "inheritScale": false },
                 { "name": "tied", "parent": "root", "x": 10 } ],
      "animations": { "turn": { "bones": { "free": { "flipX": [ { "time": 0, "x": false }, { "time": 0.5, "x": true } ] } } } } })";
    auto data = parseSkeleton(json, 1, "inherit");
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    const Bone& free = skeleton.bone("free");
    const Bone& tied = skeleton.bone("tied");
    // Both sit at root's (10, 0) = (0, 20); only the tied one turns and stretches with root.
    EXPECT_NEAR(free.worldX, 0, kTolerance);
    EXPECT_NEAR(free.worldY, 20, kTolerance);
    EXPECT_NEAR(free.worldRotation, 0, kTolerance);
    EXPECT_NEAR(free.a, 1, kTolerance);
    EXPECT_NEAR(tied.worldRotation, 90, kTolerance);
    EXPECT_NEAR(tied.c, 2, kTolerance);

    AnimationState state(data);
    state.setAnimation("turn", false);
    for (auto [seconds, mirrored] : {std::pair{0.4, false}, std::pair{0.2, true}}) {
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        EXPECT_NEAR(free.a, mirrored ? -1 : 1, kTolerance) << state.time();
    }
}

TEST(TwoBoneIkTest, BendsEitherWayToReachTheTarget) {
    // Two 50-long bones from the origin and a target at (50, 50): the elbow
    // bends 90 degrees; bending positive keeps the first bone flat, negative
    // raises it straight up.
    const std::string json = R"({
      "bones": [ { "name": "root" },
                 { "name": "thigh", "parent": "root", "length": 50 },
                 { "name": "shin", "parent": "thigh", "x": 50, "length": 50 },
                 { "name": "foot", "parent": "root", "x": 50, "y": 50 } ],
      "ik": [ { "name": "leg", "bones": [ "thigh", "shin" ], "target": "foot", "bendPositive": BEND } ] })";
    struct Case {
        const char* bend;
        double thigh, shin;
    };
    for (const Case& c : {Case{"true", 0, 90}, Case{"false", 90, -90}}) {
        std::string text = json;
        text.replace(text.find("BEND"), 4, c.bend);
        Skeleton skeleton(parseSkeleton(text, 1, "leg"));
        skeleton.updateWorldTransform();
        EXPECT_NEAR(skeleton.bone("thigh").worldRotation, c.thigh, kTolerance) << c.bend;
        EXPECT_NEAR(skeleton.bone("shin").worldRotation, c.thigh + c.shin, kTolerance) << c.bend;
        double tipX, tipY;
        skeleton.bone("shin").localToWorld(50, 0, tipX, tipY);
        EXPECT_NEAR(tipX, 50, kTolerance);
        EXPECT_NEAR(tipY, 50, kTolerance);
    }
}

}  // namespace
}  // namespace plat::skel
