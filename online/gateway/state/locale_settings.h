#pragma once
// The two first-start choices: the text language (which half of every
// {Korean, English} pair is shown, and the main font) and the server location.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

class GameBoxes;
class GatewayUi;

class LocaleSettings {
public:
    LocaleSettings(GatewayUi& ui, GameBoxes& boxes) : ui_(ui), boxes_(boxes) {}

    // Also switches the main font global.
    void setLanguage(int language);
    int getLanguage() const { return language_; }
    void setServerLocation(int location) { serverLocation_ = location; }
    int getServerLocation() const { return serverLocation_; }
    // Stores both choices as the main box's "selectServer" and saves it.
    void saveLanguageServerSettings();
    // Hero number to name, in the current language.
    plat::Json getNameT() const;
    const std::string& getMainFont() const { return mainFont_; }

private:
    GatewayUi& ui_;
    GameBoxes& boxes_;
    int language_ = 0;
    int serverLocation_ = 0;
    std::string mainFont_ = "SeoulHangangEB";
};

}  // namespace ov
