/*
 * Fills the default sheet fields with the stage-select image and atlas, with initIcon switched
 * off.
 */
#include "screens/common/mapselectsheet.h"

namespace ov {

SheetFields mapSelectSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/mapselectscene/mapselectscene.png";
    fields.imageSheetLua = "imageAtlases.mapselectscene";
    fields.initIcon = false;
    return fields;
}

}  // namespace ov
