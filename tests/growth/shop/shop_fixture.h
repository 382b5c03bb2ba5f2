#pragma once
// The equipment shop's widgets over the bag fixture: the box table, the
// overlay's two skeletons and a bag whose free places a test chooses.

#include "tests/growth/equip_fixture.h"

namespace ov::testing {

// The box skeleton (skins "diaslotbox", "goldslotbox", animation
// "open_ready") and the congratulation banner, in the documents folder.
void writeOverlaySkeletons(plat::Runtime& runtime);

// The rebirth window's curtain and burst (its stage-3 skeleton comes with
// writeFigureSkeletons).
void writeRebirthSkeletons(plat::Runtime& runtime);

class ShopTest : public EquipTest {
protected:
    ShopTest();
    // Stores the box table: products 1..3 one box, 4..6 ten; price 100 x id.
    void storeBoxTable();
    void setEventFlags(const plat::Json& first);
    void setCash(double cash);
};

}  // namespace ov::testing
