#include "screens/village_older/questscene.h"

#include "core/globals.h"

namespace ov {

void questscene::initialize() {
    UIBase::initialize();
    TextSpec spec;
    spec.text = "showQuest";
    spec.x = 480;
    spec.y = 320;
    spec.font = globals().SeoulHangangEB;
    spec.fontSize = 24;
    spec.align = plat::TextAlign::Center;
    text_ = newText(spec);
}

}  // namespace ov
