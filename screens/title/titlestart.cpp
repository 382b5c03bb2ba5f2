#include "screens/title/titlestart.h"

#include "core/functions.h"
#include "core/ui/loadingscene.h"

namespace ov {

namespace {
constexpr const char* kVillageScene = "scene.villagescene.villagescene";
constexpr int kFirstStartDirecting = 2;
}  // namespace

StartDestination titleStartEntry(const plat::Json& seenMark, const plat::Json& directingRows) {
    if (seenMark == true)
        return {LoadingScene::kName, {{"nextScene", kVillageScene}, {"loadScenes", plat::Json::array()}}};
    // A list without the row hands the cut-scene no script, as the start-up does for the opening.
    const plat::Json* script = findValue(directingRows, "directingID", kFirstStartDirecting, "startScript");
    return {"scene.eventscene",
            {{"scene", script ? *script : plat::Json()}, {"id", kFirstStartDirecting}, {"returnScene", kVillageScene}}};
}

}  // namespace ov
