/*
 * Names the image sheet and atlas for the result screen's parts, with initIcon off.
 */
#include "screens/result/resultsheet.h"

namespace ov {

SheetFields resultSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/resultscene/resultscene.png";
    fields.imageSheetLua = "imageAtlases.resultscene";
    fields.initIcon = false;
    return fields;
}

}  // namespace ov
