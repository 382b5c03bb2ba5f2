/*
 * Checks that a context built by freshContext answers with the runtime and gateway it was given,
 * reads a shared record put back to its start-up state, and has a positionUpdater of its own. The
 * record is one object for the whole process, so each test ends with resetGlobals() to keep its
 * changes from the next.
 */
#include <gtest/gtest.h>

#include "core/scenery/positionupdater.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

TEST(GameContext, AFreshContextStartsFromTheStartUpRecord) {
    // Spoiled on purpose: the holdBackButton check below passes only if freshContext resets the
    // record before it builds the context.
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
    // Set after the context was built, yet the next call returns it, so the folder is looked up at
    // each call.
    context.state().resourceDirectory = runtime.device().documentsDirectory();
    EXPECT_EQ(context.resourceDirectory(), runtime.device().documentsDirectory());
    resetGlobals();
}

// The figures' mover belongs to its run: a new run's starts at normal speed,
// unpaused and empty, whatever the last run left in its own.
TEST(GameContext, EachRunHasItsOwnFiguresMover) {
    plat::TestRuntime runtime;
    testing::FakeGateway fake(runtime);
    GameContext first = testing::freshContext(runtime, fake);
    first.positionUpdater().setSpeedBy(3);
    first.positionUpdater().run();
    GameContext next = testing::freshContext(runtime, fake);
    EXPECT_NE(&next.positionUpdater(), &first.positionUpdater());
    EXPECT_DOUBLE_EQ(next.positionUpdater().speedFactor(), 1);
    EXPECT_FALSE(next.positionUpdater().running());
    resetGlobals();
}

}  // namespace
}  // namespace ov
