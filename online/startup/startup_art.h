#pragma once
// The start-up screens' pieces (chooser, loader, download screen): frames of
// the "download" sheet, which ships with the application (the packs are not
// there yet), and system-font texts. Each piece also carries what it shows
// in props "frame" / "text", which the screens' tests read.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/node.h"
#include "platform/display/sheet.h"
#include "platform/display/text.h"
#include "platform/widget/button.h"

namespace ov {

class GameContext;

struct TextLook {
    std::string font = "NanumGothic";
    double fontSize = 20;
    double width = 0;
    plat::TextAlign align = plat::TextAlign::Center;
    std::array<int, 3> color{255, 255, 255};
};

class StartupArt {
public:
    // The sheet in the current language's descriptor, read from the
    // application's resource directory; raises when it is missing.
    static StartupArt load(GameContext& context, int language);

    // A sheet frame centred at (x, y), put into parent.
    std::shared_ptr<plat::DisplayObject> frame(plat::Group& parent, const std::string& name, double x, double y) const;
    // Shows another frame of the sheet on a piece made by frame().
    void showFrame(plat::DisplayObject& piece, const std::string& name) const;
    // A button of two sheet frames centred at (x, y); onRelease runs on a
    // release over it.
    std::shared_ptr<plat::Button> button(plat::Group& parent, const std::string& normal, const std::string& pressed,
                                         double x, double y, std::function<void()> onRelease) const;

private:
    std::shared_ptr<plat::ImageSheet> sheet_;
};

std::string shownFrame(const plat::DisplayObject& piece);

std::shared_ptr<plat::DisplayObject> placeText(plat::Group& parent, const std::string& text, double x, double y,
                                               const TextLook& look = {});
void showText(plat::DisplayObject& piece, const std::string& text);
void setTextColor(plat::DisplayObject& piece, const std::array<int, 3>& color);
std::string shownText(const plat::DisplayObject& piece);

}  // namespace ov
