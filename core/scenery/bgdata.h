#pragma once
// Background descriptions: one data file per background under bg/, found by
// its key (a stage's `map`, a cut-scene's `parallax`, "graveyard", ...).

#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

// The description of that key. Keys come from downloaded tables and scripts,
// so anything but a bare name is refused; a key with no file raises.
plat::Json loadBgData(const std::string& key);

// Every key that has a description, in either form.
std::vector<std::string> bgDataKeys();

// True for a description in the sheet form the scroller builds (an atlas
// image and its descriptor); the older per-file form, with loose images and
// explicit sizes, is shipped as data but the scroller refuses it.
bool isSheetForm(const plat::Json& description);

}  // namespace ov
