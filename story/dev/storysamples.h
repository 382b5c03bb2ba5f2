#pragma once
// Sample chapters, cut-scenes and a sample hideout for the diary and
// memories development scenes and their tests; used only while nobody is
// logged in, so a real player's state is never touched.

#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

// no 1 to 4 with ids 1, 2, 3 and 7: 1 and 3 free, 2 and 7 sealed.
plat::Json sampleDiaryRows();
// Eight cut-scenes, the fifth never listed among the memories: two pages.
plat::Json sampleDirectingRows();

// Stores the sample tables where none was downloaded, and a player whose
// hideout holds these lists (nothing when logged in).
void loadSampleHideout(ModuleNetwork& network, const plat::Json& diaryInfo, const plat::Json& eventSceneInfo);

}  // namespace ov
