/*
 * Builds the item records and the user data that the equipment tests run on. A test makes records
 * with item or swords and passes them to loadBag, which puts them into a copy of the sample user
 * and restarts the record database from it.
 */
#include "tests/growth/equip_fixture.h"

#include <cstdio>

#include "online/gateway/module_network.h"
#include "tests/online/online_fixture.h"

namespace ov::testing {

using plat::Json;

namespace {

Json pointer(const Json& id) { return {{"__type", "Pointer"}, {"className", "Equipment"}, {"objectId", id}}; }

}  // namespace

EquipTest::EquipTest() {
    writeFigureSkeletons(rt);
    net->setBox("array_purchaseinventory",
                Json::parse(R"([{"currentMax": 100, "needDia": 50}, {"currentMax": 110, "needDia": 60}])"));
}

Json EquipTest::item(const std::string& id, int equipNo, int grade, int level, int quality, int transcendLevel,
                     int exp) {
    return {{"objectId", id},
            {"equipNo", equipNo},
            {"grade", grade},
            {"level", level},
            {"exp", exp},
            {"quality", quality},
            {"options", Json::array()},
            {"transcendLevel", transcendLevel},
            {"updatedAt", "2026-01-01"}};
}

Json EquipTest::swords(int n) {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "w%02d", i);
        // Distinct levels keep the listing order known: w01 first.
        list.push_back(item(id, 31999, 3, 40 - i));
    }
    return list;
}

void EquipTest::loadBag(const Json& items, const Json& worn, const Json& otherWorn, double capacity) {
    Json data = test::sampleUserData();
    Json& user = data["user"];
    Json hero = user["char20001"];
    // The sample hero's slot 1 is emptied first, so only the slots in worn are filled there.
    hero.erase("equipSlot1");
    hero["maxInventoryCount"] = capacity;
    for (const auto& [slot, id] : worn.items()) hero["equipSlot" + slot] = pointer(id);
    Json other = user["char20003"];
    for (const auto& [slot, id] : otherWorn.items()) other["equipSlot" + slot] = pointer(id);
    user["char20001"] = hero;
    // The hero is stored twice and the copies must agree, or the current hero would differ from
    // the listed one.
    user["currentCharacterPointer"] = hero;
    user["char20003"] = other;
    data["equipment"] = items;
    net->player().setUserData(data);
    // Comes last, once the new user data is in place.
    net->initDB();
}

}  // namespace ov::testing
