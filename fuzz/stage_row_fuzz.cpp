// A stage table row and the player's stage records as the backend could send
// them: the stage lists' rules read any shape without failing.
#include <cstdint>
#include <string>

#include "platform/json/json_util.h"
#include "screens/stages/stagerules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<plat::Json> input = plat::parseJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!input) return 0;
    const plat::Json* row = plat::field(*input, "row");
    const plat::Json* records = plat::field(*input, "records");
    const plat::Json empty = plat::Json::object();
    const plat::Json& r = row ? *row : *input;
    const plat::Json& recs = records ? *records : empty;
    (void)ov::dropItemNumbers(r);
    (void)ov::rateStage(r, recs);
    (void)ov::isStageOpen(r, recs);
    (void)ov::clearRank(recs, r);
    (void)ov::listsStage(r, 1, 20001, 3);
    (void)ov::listsAdventStage(r, 20001, 2);
    return 0;
}
