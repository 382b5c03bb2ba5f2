#pragma once
// The stage-select sheet, shared by the world map, the stage lists and the
// hunt windows.

#include "core/ui/uibase.h"

namespace ov {

SheetFields mapSelectSheet();

}  // namespace ov
