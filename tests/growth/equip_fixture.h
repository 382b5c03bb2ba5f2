#pragma once
// The growth fixture with a bag made to measure: items given by id, number,
// grade, level and quality, worn by the current hero or by hero 20003, and
// the bag expansion prices.

#include <string>

#include "tests/growth/growth_fixture.h"

namespace ov::testing {

class EquipTest : public GrowthTest {
protected:
    EquipTest();

    // A server equipment object; 31999 is a sword any hero may use.
    static plat::Json item(const std::string& id, int equipNo = 31999, int grade = 1, int level = 0, int quality = 1,
                           int transcendLevel = 0, int exp = 0);
    // Replaces the player's bag; `worn` and `otherWorn` map a slot ("1".."7")
    // to an item id worn by 20001 and by 20003.
    void loadBag(const plat::Json& items, const plat::Json& worn = plat::Json::object(),
                 const plat::Json& otherWorn = plat::Json::object(), double capacity = 100);
    // Ten-odd swords w01, w02, ... (highest level first in the listing).
    static plat::Json swords(int n);
};

}  // namespace ov::testing
