/*
 * Checks how layerSetter stacks nodes in named layers. Inserting a node whose owner has a ground
 * line sorts its layer by that line, smallest first, and later children stand in front. The ground
 * is read from the StageFigure set as the node's owner, so the owner must be in place before the
 * insert. initialize creates the layers and removeAll drops them; in between, inserts do nothing.
 */
#include <gtest/gtest.h>

#include "core/scenery/layersetter.h"
#include "core/scenery/stagefigure.h"
#include "platform/app/error.h"

namespace ov {
namespace {

struct Figure {
    std::shared_ptr<StageFigure> owner = std::make_shared<StageFigure>();
    std::shared_ptr<plat::Group> node = std::make_shared<plat::Group>();
    // An empty ground makes a node that does not trigger sorting.
    explicit Figure(std::optional<double> ground) {
        owner->setGround(ground);
        node->setOwner(owner);
    }
};

struct Layers : ::testing::Test {
    layerSetter layers;
    void SetUp() override { layers.initialize(); }
    // Lists the children from back to front as raw pointers, enough to compare identity.
    std::vector<plat::DisplayObject*> order(const std::string& name) {
        std::vector<plat::DisplayObject*> out;
        for (auto& c : layers.getLayer(name)->children()) out.push_back(c.get());
        return out;
    }
};

TEST_F(Layers, EighteenLayersInOrder) {
    ASSERT_EQ(layers.display_obj()->numChildren(), 18);
    // Children count from 0, so this is the eleventh layer.
    EXPECT_EQ(layers.display_obj()->child(10), layers.getLayer("pc"));
    EXPECT_EQ(layers.display_obj()->child(15), layers.getLayer("background_0"));
    EXPECT_EQ(layers.getLayer("nope"), nullptr);
}

TEST_F(Layers, LowerFootLineStandsInFront) {
    Figure a(420), b(380), c(400);
    for (auto* f : {&a, &b, &c}) layers.setObj(f->node, "enemy_front");
    EXPECT_EQ(order("enemy_front"), (std::vector<plat::DisplayObject*>{b.node.get(), c.node.get(), a.node.get()}));
}

TEST_F(Layers, UnsortedObjectsEndUpBehindAfterTheNextSortingInsert) {
    Figure a(420), b(380), prop(std::nullopt), zero(0);
    layers.setObj(a.node, "pc");
    layers.setObj(b.node, "pc");
    layers.setObj(prop.node, "pc");
    // Without a ground the prop is simply appended and stands in front for the moment.
    EXPECT_EQ(order("pc").back(), prop.node.get());
    layers.setObj(zero.node, "pc");
    // Inserting zero sorts the whole layer, and the prop drops behind even a ground of 0.
    EXPECT_EQ(order("pc"),
              (std::vector<plat::DisplayObject*>{prop.node.get(), zero.node.get(), b.node.get(), a.node.get()}));
}

TEST_F(Layers, ReinsertingResorts) {
    Figure a(300), b(200);
    layers.setObj(a.node, "pc");
    layers.setObj(b.node, "pc");
    a.owner->setGround(100);
    layers.setObj(a.node, "pc");
    // Inserting a node again moves it to the place of its new ground, 100 before 200, and does not
    // enter it twice.
    EXPECT_EQ(order("pc"), (std::vector<plat::DisplayObject*>{a.node.get(), b.node.get()}));
}

TEST_F(Layers, AThousandFiguresInOneLayerSortInOrder) {
    std::vector<Figure> figures;
    figures.reserve(1000);
    // 7919 and 1000 share no factor, so the grounds are the numbers 0 to 999, each once, in
    // scattered order.
    for (int i = 0; i < 1000; ++i) figures.emplace_back((i * 7919) % 1000);
    for (auto& f : figures) layers.setObj(f.node, "enemy_back");
    const auto& children = layers.getLayer("enemy_back")->children();
    ASSERT_EQ(children.size(), 1000u);
    for (std::size_t i = 1; i < children.size(); ++i) {
        EXPECT_LE(*children[i - 1]->ownerAs<StageFigure>()->ground(), *children[i]->ownerAs<StageFigure>()->ground());
    }
}

TEST_F(Layers, FindObjLayerCountsOnlyDirectChildren) {
    auto holder = std::make_shared<plat::Group>();
    auto inner = std::make_shared<plat::Group>();
    holder->insert(inner);
    layers.setObj(holder, "shadow");
    EXPECT_EQ(layers.findObjLayer(*holder), "shadow");
    // inner sits one level further down, inside holder, so it belongs to no layer by this count.
    EXPECT_EQ(layers.findObjLayer(*inner), std::nullopt);
}

TEST_F(Layers, UnknownLayerAsserts) {
    auto node = std::make_shared<plat::Group>();
    try {
        layers.setObj(node, "sky");
        FAIL();
    } catch (const plat::ScriptError& e) {
        EXPECT_STREQ(e.what(), "skyis not exist!!");
    }
}

TEST_F(Layers, RemoveAllThenInitializeGivesFreshLayers) {
    Figure a(1);
    layers.setObj(a.node, "pc");
    layers.removeAll();
    layers.setObj(a.node, "pc");  // ignored while not initialised
    EXPECT_EQ(layers.getLayer("pc"), nullptr);
    layers.initialize();
    // The new layers start empty; the earlier figure is not carried over and has to be inserted
    // again.
    EXPECT_EQ(layers.getLayer("pc")->numChildren(), 0);
    layers.setObj(a.node, "pc");
    EXPECT_EQ(layers.getLayer("pc")->numChildren(), 1);
}

}  // namespace
}  // namespace ov
