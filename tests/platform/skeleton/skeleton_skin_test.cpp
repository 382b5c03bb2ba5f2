// Skins: switching, the default skin as fallback, and merging several into one.

#include <gtest/gtest.h>

#include "tests/platform/skeleton/skeleton_fixture.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skin_merge.h"

namespace plat::skel {
namespace {

class SkinTest : public ::testing::Test {
protected:
    std::shared_ptr<SkeletonData> data = testing::loadArm();
    Skeleton skeleton{data};
    int body = data->findSlot("body");
    int skinSlot = data->findSlot("skin");
};

TEST_F(SkinTest, SetSkinSwapsAttachmentsAndFallsBackToTheDefaultSkin) {
    skeleton.setSkin("red");
    EXPECT_EQ(skeleton.slot("body").attachment->name, "torso_red");
    // "red" has no flag: the default skin's stays.
    EXPECT_EQ(skeleton.slot("skin").attachment->name, "flag");
    // Switching swaps only what came from the old skin; the setup pose then
    // takes everything from the new one.
    skeleton.setSkin("blue");
    EXPECT_EQ(skeleton.slot("body").attachment->name, "torso_blue");
    EXPECT_EQ(skeleton.slot("skin").attachment->name, "flag");
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.slot("skin").attachment->name, "flag_blue");
    EXPECT_THROW(skeleton.setSkin("green"), SkeletonError);
}

TEST_F(SkinTest, MergedSkinHoldsOneAttachmentPerSlotAndName) {
    std::vector<std::string> missing;
    auto all = mergeSkins(*data, "all", {"red", "nothing", "blue"}, &missing);
    EXPECT_EQ(missing, std::vector<std::string>{"nothing"});
    EXPECT_EQ(all->entries().size(), 2u);
    // Both name (body, torso): the later skin in the list wins.
    EXPECT_EQ(all->find(body, "torso")->name, "torso_blue");
    EXPECT_EQ(all->find(skinSlot, "flag")->name, "flag_blue");
    // The merged skin shares the attachments, so deform keys still find them.
    EXPECT_EQ(all->find(skinSlot, "flag"), data->findSkin("blue")->find(skinSlot, "flag"));

    data->addSkin(all);
    skeleton.setSkin("all");
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.slot("body").attachment->name, "torso_blue");
    EXPECT_TRUE(data->removeSkin("all"));
    EXPECT_EQ(data->findSkin("all"), nullptr);
}

TEST_F(SkinTest, EmptyMergeLeavesTheDefaultSkinShowing) {
    auto all = mergeSkins(*data, "all", {}, nullptr);
    EXPECT_TRUE(all->entries().empty());
    skeleton.setSkin(all);
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.slot("body").attachment->name, "torso");
}

TEST_F(SkinTest, SetAttachmentByName) {
    skeleton.setAttachment("body", "");
    EXPECT_EQ(skeleton.slot("body").attachment, nullptr);
    skeleton.setAttachment("body", "torso");
    EXPECT_EQ(skeleton.slot("body").attachment->name, "torso");
    EXPECT_THROW(skeleton.setAttachment("body", "wing"), SkeletonError);
    EXPECT_THROW(skeleton.setAttachment("tail", "torso"), SkeletonError);
}

}  // namespace
}  // namespace plat::skel
