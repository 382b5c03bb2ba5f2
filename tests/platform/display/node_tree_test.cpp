/*
 * Exercises the display tree without drawing anything: who owns a node, in which order children
 * stand, and what a change to a node sets off. Parents hold their children by shared pointer,
 * while a child's link to its parent must vanish when the parent does. The last child in the list
 * is the front one. Later tests cover event listeners, the link to a physics body and tweened
 * properties.
 */
#include <gtest/gtest.h>

#include "platform/app/error.h"
#include "platform/display/node.h"

namespace plat {
namespace {

// Plain pointers in list order, back to front, so that a whole order can be compared at once
// without adding owners.
std::vector<DisplayObject*> kids(const Group& g) {
    std::vector<DisplayObject*> out;
    for (auto& c : g.children()) out.push_back(c.get());
    return out;
}

TEST(GroupTree, InsertReparentsToTheFrontAndIndexInsertClamps) {
    auto a = make<Group>(), b = make<Group>();
    auto x = make<Group>(), y = make<Group>(), z = make<Group>();
    a->insert(x);
    a->insert(y);
    b->insert(x);  // moves
    EXPECT_EQ(x->parent(), b.get());
    EXPECT_EQ(kids(*a), (std::vector<DisplayObject*>{y.get()}));
    // Positions count from 0. An index past the end, such as 99 here, appends, and the insert also
    // takes x away from b.
    a->insert(0, z);
    a->insert(99, x);
    EXPECT_EQ(kids(*a), (std::vector<DisplayObject*>{z.get(), y.get(), x.get()}));
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(a->child(1), y);
    EXPECT_EQ(a->child(3), nullptr);
}

TEST(GroupTree, ToFrontToBackAndRemoveSelf) {
    auto g = make<Group>();
    auto x = make<Group>(), y = make<Group>(), z = make<Group>();
    // The braced list holds copies of the pointers, but they are gone once the loop ends, so they
    // do not disturb the ownership check below.
    for (auto& n : {x, y, z}) g->insert(n);
    x->toFront();
    EXPECT_EQ(kids(*g), (std::vector<DisplayObject*>{y.get(), z.get(), x.get()}));
    x->toBack();
    EXPECT_EQ(kids(*g), (std::vector<DisplayObject*>{x.get(), y.get(), z.get()}));
    std::weak_ptr<Group> weak = y;
    y->removeSelf();
    // Drops the test's own reference; the node can only expire if the group has let go of it too.
    y.reset();
    EXPECT_TRUE(weak.expired());  // released by the parent
    EXPECT_EQ(g->numChildren(), 2);
    z->removeSelf();
    // A second removal must do nothing.
    z->removeSelf();
    EXPECT_TRUE(z->isRemoved());
    EXPECT_EQ(z->parent(), nullptr);
}

TEST(GroupTree, AGroupCannotGoInsideItsOwnChildren) {
    auto top = make<Group>(), middle = make<Group>(), leaf = make<Group>();
    top->insert(middle);
    middle->insert(leaf);
    // Either insert would close a ring of parents. The refusal has to come before anything is
    // detached, as the checks below confirm.
    EXPECT_THROW(leaf->insert(top), ScriptError);
    EXPECT_THROW(leaf->insert(middle), ScriptError);
    EXPECT_EQ(middle->parent(), top.get());  // nothing moved
    EXPECT_EQ(leaf->numChildren(), 0);
    top->insert(top);  // itself: ignored
    EXPECT_EQ(top->numChildren(), 1);
}

TEST(GroupTree, ChildrenOutliveADestroyedParentSafely) {
    auto child = make<Group>();
    {
        auto parent = make<Group>();
        parent->insert(child);
    }
    // A parent pointer left in place would dangle here, and removeSelf would follow it.
    EXPECT_EQ(child->parent(), nullptr);
    child->removeSelf();
}

TEST(NodeEvents, ListenersStopWhenHandledAndMayRemoveTheNode) {
    auto g = make<Group>();
    auto node = make<Group>();
    g->insert(node);
    int later = 0;
    // Removes its own node in the middle of the dispatch, then returns true because the amount is
    // 0. True means handled, so the second listener is not called.
    node->addEventListener("hp", [&](const Json& e) {
        node->removeSelf();
        return e.at("amount") == 0;
    });
    node->addEventListener("hp", [&](const Json&) {
        ++later;
        return false;
    });
    EXPECT_TRUE(node->dispatchEvent("hp", {{"name", "hp"}, {"amount", 0}}));
    EXPECT_EQ(later, 0);
    // With no listener for the name, the event counts as not handled.
    EXPECT_FALSE(node->dispatchEvent("mp", {}));
}

// Counts only the reports of movement; the other overrides are there to satisfy the interface.
struct CountingBody : BodyLink {
    int moves = 0;
    void nodeMoved(DisplayObject&) override { ++moves; }
    void setLinearVelocity(double, double) override {}
    bool isBodyActive() const override { return true; }
    void setBodyActive(bool) override {}
};

TEST(NodeBodyLink, DirectMovesAndTweensReachTheBody) {
    auto node = make<Group>();
    CountingBody body;
    node->setBodyLink(&body);
    node->setX(3);
    node->translate(1, 1);
    node->tweenSet(TweenProperty::Y, 9);
    node->tweenSet(TweenProperty::Alpha, 0.5);
    // setX, translate and the Y tween count once each; the alpha tween moves nothing and must not
    // count.
    EXPECT_EQ(body.moves, 3);
    EXPECT_DOUBLE_EQ(node->x(), 4);
    EXPECT_DOUBLE_EQ(node->y(), 9);
}

TEST(NodeTween, MaskPropertiesNeedAMask) {
    auto node = make<Group>();
    // Tweening a mask property on a node without a mask is ignored and must not create one.
    node->tweenSet(TweenProperty::MaskY, 5);
    EXPECT_EQ(node->mask(), nullptr);
    node->setMask({"images/mask.png"});
    node->tweenSet(TweenProperty::MaskY, 5);
    EXPECT_DOUBLE_EQ(node->tweenGet(TweenProperty::MaskY), 5);
    node->setFilter(FilterKind::Grayscale, 0);
    node->tweenSet(TweenProperty::FilterIntensity, 0.7);
    EXPECT_DOUBLE_EQ(node->filterIntensity(), 0.7);
}

}  // namespace
}  // namespace plat
