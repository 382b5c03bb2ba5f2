/*
 * Sets the battle's consecutive-run banner up with the result screen's own image sheet.
 */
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

// The gateway base comes first because cbattle is handed a reference to its hudGateway.
ResultCBattle::ResultCBattle(GameContext& context, ModuleNetwork& network)
    : ResultBannerGateway(network),
      cbattle(context, hudGateway, resultSheets()) {}

}  // namespace ov
