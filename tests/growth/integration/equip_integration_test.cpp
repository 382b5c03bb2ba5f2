// The bag and the upgrade panel against the local backend (devserver/): a
// device-key account with the sample bag equips, unequips, sells two items,
// grows the bag, fortifies with materials, evolves and transcends; the bag,
// gold and stones follow each reply and each call reaches the backend once.

#include <gtest/gtest.h>

#include <random>

#include "growth/equip/inventory.h"
#include "growth/upgrade/fortify.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/growth/integration/growth_integration_fixture.h"

namespace ov::testing {
namespace {

using plat::Json;

class EquipIntegrationTest : public GrowthIntegrationTest {
protected:
    EquipIntegrationTest() { writeFigureSkeletons(rt); }
    ~EquipIntegrationTest() override {
        panel.reset();
        bag.reset();
    }

    // A device-key account, as the game's own client makes: it gets the sample bag.
    void newDeviceAccount() {
        std::random_device random;
        std::string key;
        for (int i = 0; i < 32; ++i) key += "0123456789abcdef"[random() % 16];
        const Json account = {{"username", key}, {"password", "pw&" + key}};
        await([&](Continuation done) { net->backend().createUser(owner, account, done); });
        await([&](Continuation done) { net->backend().loginUser(owner, account, done); });
        await([&](Continuation done) { net->cloud().getDataInfos(owner, done); });
        await([&](Continuation done) { net->cloud().afterLogin(owner, done); });
    }
    // The first free item of that number and grade (and level, when given).
    std::string freeItem(int equipNo, int grade, int level = -1, const std::vector<std::string>& except = {}) {
        for (const Json& item : net->inventory().equipments()) {
            const std::string id = item["objectId"].get<std::string>();
            if (item["equipNo"] != equipNo || item["grade"] != grade || item.value("using", Json(false)) != false)
                continue;
            if (level >= 0 && item["level"] != level) continue;
            if (std::find(except.begin(), except.end(), id) != except.end()) continue;
            return id;
        }
        ADD_FAILURE() << "no free " << equipNo << " of grade " << grade;
        return "";
    }
    Json record(const std::string& id) {
        const Json* item = net->inventory().getItemByIDX(id);
        return item ? *item : Json();
    }
    void tapItem(const std::string& id) {
        bag->selectItemByIdx(id);
        for (int i = 0; i < Inventory::kPerPage; ++i) {
            if (bag->widgets().slot(i).record.is_object() && bag->widgets().slot(i).record["objectId"] == id)
                return bag->touchSlot(i);
        }
        ADD_FAILURE() << id << " is not listed";
    }
    void select(const std::string& id) {
        bag->setCurrentItem(record(id));
        bag->setState("selected");
        bag->refresh();
    }
    std::size_t bagSize() const { return net->inventory().equipments().size(); }
    double gold() const { return net->getGold().value_or(0); }

    std::unique_ptr<Inventory> bag;
    std::unique_ptr<Fortify> panel;
};

TEST_F(EquipIntegrationTest, EveryBagAndUpgradeCallFollowsItsReply) {
    newDeviceAccount();
    ASSERT_EQ(net->getCurrentCharacter(), 20001);
    ASSERT_GE(bagSize(), 15u);
    bag = std::make_unique<Inventory>(*context, *net, rt.scenes());
    panel = std::make_unique<Fortify>(*context, *net);
    bag->initialize(nullptr, nullptr, nullptr, panel.get());
    panel->initialize(*bag, nullptr);
    bag->run();

    // Equip a sword in place of the sample weapon, then take it off.
    const std::string sword = freeItem(31002, 3);
    select(sword);
    bag->onEquip();
    runUntil([&] { return record(sword).value("using", Json(false)) == 20001; });
    EXPECT_EQ(bag->selection().currentItemData().value("using", Json(false)), 20001);
    bag->onUnequip();
    runUntil([&] { return record(sword).value("using", Json(true)) == false; });
    EXPECT_FALSE(net->getChar().contains("equipSlot1"));

    // Sell two plain swords.
    const std::string a = freeItem(31001, 1), b = freeItem(31001, 1, -1, {a});
    const double price = record(a)["sellPrice"].get<double>() + record(b)["sellPrice"].get<double>();
    bag->onSell();
    tapItem(a);
    tapItem(b);
    ASSERT_EQ(bag->selection().sellItems().size(), 2u);
    double before = gold();
    std::size_t items = bagSize();
    bag->onSellConfirm();
    ui.pressYes();
    runUntil([&] { return bagSize() == items - 2; });
    EXPECT_EQ(gold(), before + price);
    EXPECT_EQ(bag->state(), "init");

    // Ten more places for diamonds.
    const double cash = net->getCash().value_or(0), size = net->getChar()["maxInventoryCount"].get<double>();
    bag->onExpand();
    ui.pressYes();
    runUntil([&] { return net->getChar()["maxInventoryCount"] == size + 10; });
    EXPECT_LT(net->getCash().value_or(0), cash);

    // Fortify a plain sword with two others: 50 gold each.
    const std::string target = freeItem(31001, 1);
    const std::string m1 = freeItem(31001, 1, -1, {target}), m2 = freeItem(31001, 1, -1, {target, m1});
    select(target);
    bag->onFortify();
    tapItem(m1);
    tapItem(m2);
    before = gold();
    items = bagSize();
    panel->onFortifyPress();
    rt.app().advanceMs(1600);
    runUntil([&] { return bagSize() == items - 2; });
    EXPECT_EQ(gold(), before - 100);
    EXPECT_GT(record(target)["exp"].get<double>() + record(target)["level"].get<double>(), 0);
    EXPECT_EQ(bag->state(), "fortifywait");
    panel->onReturn();

    // Evolve the sword at its cap: 1000 gold and two stones.
    const std::string capped = freeItem(31002, 2, 7);
    select(capped);
    bag->onEvolve();
    before = gold();
    const double stones = net->getEStone().value_or(0);
    panel->onEvolvePress();
    runUntil([&] { return record(capped)["grade"] == 3; });
    rt.app().advanceMs(3000);
    EXPECT_EQ(record(capped)["level"], 0);
    EXPECT_EQ(gold(), before - 1000);
    EXPECT_EQ(net->getEStone(), stones - 2);
    EXPECT_EQ(bag->state(), "fortifywait");
    panel->onReturn();

    // Transcend the grade-8 sword with its twin.
    const std::string orv = freeItem(31001, 8, 13), twin = freeItem(31001, 8, 0);
    select(orv);
    bag->onTranscend();
    tapItem(twin);
    ASSERT_EQ(bag->selection().materialItems().size(), 1u);
    panel->onTranscendPress();
    runUntil([&] { return record(orv)["transcendLevel"] == 2; });
    EXPECT_TRUE(record(twin).is_null());
    EXPECT_EQ(bag->state(), "selected");

    for (const char* call : {"equipEquipment", "unequipEquipment", "sellItems", "expandInventory", "reinforceEquipment",
                             "evoloveEquipment", "transcendEquipment"}) {
        EXPECT_EQ(recordedCalls(call), 1) << call;
    }
    EXPECT_EQ(ui.restarts, 0);
}

}  // namespace
}  // namespace ov::testing
