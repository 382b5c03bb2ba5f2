/*
 * Keeps the language and server choices and what follows from the language. Setting them stores
 * nothing, so both must be set before saveLanguageServerSettings writes them together.
 */
#include "online/gateway/state/locale_settings.h"

#include "online/gateway/state/game_boxes.h"
#include "online/gateway/gateway_ui.h"

namespace ov {

using plat::Json;

void LocaleSettings::setLanguage(int language) {
    language_ = language;
    // Language 1 takes the first font; every other number takes the second, as in getNameT.
    mainFont_ = language == 1 ? "SeoulHangangEB" : "SeoulHangangBL";
    ui_.setMainFont(mainFont_);
}

void LocaleSettings::saveLanguageServerSettings() {
    boxes_.setBox("selectServer", Json{{"language", language_}, {"server", serverLocation_}});
    boxes_.saveBox();
}

Json LocaleSettings::getNameT() const {
    if (language_ == 1) {
        return Json{{"20001", "리젯"}, {"20002", "시온"}, {"20003", "버서커"}, {"20004", "코일"}};
    }
    return Json{{"20001", "Dadazed"}, {"20002", "Zion"}, {"20003", "Berserker"}, {"20004", "Coil"}};
}

}  // namespace ov
