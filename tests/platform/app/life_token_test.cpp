/*
 * Checks that a token's watchers and guarded callbacks go dead when their own token is destroyed
 * or renewed, and that copies of the token have separate lives. The owners sit in std::optional
 * where a test has to destroy them midway.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/life_token.h"

namespace plat {
namespace {

TEST(LifeToken, WatchersFollowTheOwnerAndNotItsCopies) {
    std::optional<LifeToken> owner;
    owner.emplace();
    const auto watcher = owner->watch();
    EXPECT_TRUE(watcher);

    std::optional<LifeToken> copy(*owner);  // a copied owner is another object
    const auto copyWatcher = copy->watch();
    LifeToken assigned;
    const auto assignedWatcher = assigned.watch();
    assigned = *owner;  // keeps its own token
    owner.reset();
    EXPECT_FALSE(watcher);
    EXPECT_TRUE(copyWatcher);
    EXPECT_TRUE(assignedWatcher);
    copy.reset();
    EXPECT_FALSE(copyWatcher);

    EXPECT_FALSE(LifeToken::Watcher());  // watches nothing
}

TEST(LifeToken, GuardedCallbacksRunWithTheirArgumentsOnlyWhileTheOwnerLives) {
    std::vector<std::string> calls;
    std::optional<LifeToken> owner;
    owner.emplace();
    auto callback = owner->guard([&](const std::string& text, int n) { calls.push_back(text + std::to_string(n)); });
    callback("reply", 1);
    owner.reset();
    // The guarded callback outlives its owner; calling it then is allowed and does nothing.
    callback("late", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"reply1"}));
}

TEST(LifeToken, RenewEndsTheWatchersTakenBeforeIt) {
    LifeToken owner;
    const auto before = owner.watch();
    // The owner itself stays alive: renewing cuts off earlier watchers, and only those taken
    // afterwards follow it.
    owner.renew();
    const auto after = owner.watch();
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace plat
