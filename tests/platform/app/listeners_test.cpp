/*
 * Checks what a listener list does when it is changed or dispatched again from inside one of its
 * own callbacks, and that a consumed event goes no further.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/app/listeners.h"

namespace plat {
namespace {

TEST(ListenerList, RemovingItselfAndOthersDuringDispatch) {
    ListenerList<std::function<void()>> list;
    std::vector<int> calls;
    ListenerId a = 0, c = 0;
    a = list.add([&] {
        calls.push_back(1);
        list.remove(a);
        list.remove(c);
    });
    list.add([&] { calls.push_back(2); });
    c = list.add([&] { calls.push_back(3); });
    list.dispatch();
    list.dispatch();
    // The first dispatch gives 1 and 2, since c is removed before its turn; the second gives only
    // 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(ListenerList, NestedDispatchDoesNotDuplicateAdditions) {
    ListenerList<std::function<void(int)>> list;
    int added = 0;
    bool nested = false;
    list.add([&](int) {
        // The flag lets only the first call add and recurse; without it the nested dispatch would
        // recurse without end.
        if (!nested) {
            nested = true;
            list.add([&](int) { ++added; });
            list.dispatch(0);
        }
    });
    list.dispatch(0);
    EXPECT_EQ(added, 0);
    list.dispatch(0);
    EXPECT_EQ(added, 1);
}

TEST(ListenerList, ConsumptionStopsTheDispatch) {
    ListenerList<std::function<bool()>> list;
    int second = 0;
    list.add([] { return true; });
    list.add([&] {
        ++second;
        return false;
    });
    EXPECT_TRUE(list.dispatchUntil([](bool b) { return b; }));
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace plat
