/*
 * Checks that looking up the gateway raises while none is installed, and that a FakeGateway is
 * found from its construction until its destruction.
 */
#include <gtest/gtest.h>

#include "core/gateway_view.h"
#include "platform/app/error.h"
#include "tests/core/fake_gateway.h"

namespace ov {
namespace {

TEST(GatewayView, RaisesWithoutAnInstalledGatewayAndFindsTheFakeWhileItLives) {
    EXPECT_FALSE(hasGateway());
    EXPECT_THROW(gateway(), plat::ScriptError);
    plat::TestRuntime runtime;
    {
        testing::FakeGateway fake(runtime);
        EXPECT_EQ(&gateway(), &fake);
        EXPECT_EQ(gateway().getCurrentCharacter(), kDefaultHero);
        // An amount not yet known is an empty optional, not zero.
        EXPECT_FALSE(gateway().getGold());
    }
    EXPECT_FALSE(hasGateway());
}

}  // namespace
}  // namespace ov
