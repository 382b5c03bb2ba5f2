#pragma once
// The stage lists on the screens fixture: a small stage table that holds
// every case (an act of three, an act of seven, an act of one, difficulties
// 2 and 3, a stage of hero 20002, a weekday-bound adventure row, weekly,
// secret-dungeon and advent rows), the preview and reset tables, stage
// records by hand, and a scene entry that writes down where it went.

#include <string>
#include <utility>
#include <vector>

#include "screens/stages/mapselectbase.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {

struct Entered {
    std::string name;
    plat::Json params;
};

class StagesTest : public ScreensTest {
protected:
    StagesTest();

    // The fixture's stage table with changes: each patch is merged over the row of its stageID.
    void setStages(const std::vector<plat::Json>& patches = {});
    // Records {stageId, clear_rank} (reset and run_count 0 unless given).
    void setRecords(const plat::Json& records);
    // Cleared with grade 1: every id given.
    void clear(const std::vector<int>& ids);
    StageListContext listContext();
    // Answers the table refresh of a chain with the advent number.
    void answerTables(double adventNo = 2);

    std::vector<Entered> entered;
};

plat::Json fixtureStages();
// Equipment rows 31001..34007, so drop and hunt slots can show any of them.
plat::Json equipRows();

}  // namespace ov::test
