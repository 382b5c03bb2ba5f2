#include "screens/result/resultcbattle.h"

namespace ov {

namespace {

PlaySceneSheets resultSheets() {
    PlaySceneSheets sheets;
    sheets.imageSheet = "images/ui/resultscene/resultscene.png";
    sheets.imageSheetLua = "imageAtlases.resultscene";
    return sheets;
}

}  // namespace

ResultCBattle::ResultCBattle(plat::Runtime& runtime, ModuleNetwork& network)
    : ResultBannerGateway(network),
      cbattle(runtime, hudGateway, resultSheets()) {}

}  // namespace ov
