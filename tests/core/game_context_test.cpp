#include <gtest/gtest.h>

#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "tests/core/shared_record.h"

namespace ov {
namespace {

TEST(GameContext, AFreshContextStartsFromTheStartUpRecord) {
    globals().holdBackButton = true;
    globals().resourceDirectory = "/left/over";
    plat::TestRuntime runtime;
    testing::FakeGateway fake(runtime);
    GameContext context = testing::freshContext(runtime, fake);
    EXPECT_EQ(&context.runtime(), &runtime);
    EXPECT_EQ(&context.gateway(), &fake);
    EXPECT_FALSE(context.state().holdBackButton);
    EXPECT_EQ(context.mainFont(), "SeoulHangangEB");
    resetGlobals();
}

TEST(GameContext, ArtComesFromTheNamedFolderElseFromTheBundledAssets) {
    plat::TestRuntime runtime;
    testing::FakeGateway fake(runtime);
    GameContext context = testing::freshContext(runtime, fake);
    EXPECT_EQ(context.resourceDirectory(), runtime.device().resourceDirectory());
    context.state().resourceDirectory = runtime.device().documentsDirectory();
    EXPECT_EQ(context.resourceDirectory(), runtime.device().documentsDirectory());
    resetGlobals();
}

}  // namespace
}  // namespace ov
