#pragma once
// The result screen's sheet, shared by the screen, its gauges, sparkles and
// level-up pop-up.

#include "core/ui/uibase.h"

namespace ov {

SheetFields resultSheet();

}  // namespace ov
