/*
 * Builds the base set-up and then one centred line of text at 480, 320 in the context's main font.
 */
#include "screens/village_older/questscene.h"

#include "core/globals.h"

namespace ov {

void questscene::initialize() {
    UIBase::initialize();
    TextSpec textLook;
    textLook.text = "showQuest";
    textLook.x = 480;
    textLook.y = 320;
    textLook.font = context().mainFont();
    textLook.fontSize = 24;
    textLook.align = plat::TextAlign::Center;
    text_ = newText(textLook);
}

}  // namespace ov
