/*
 * Links charset names to bitmap font files and registers a font with the shared font store on
 * demand. A name has to match its table row exactly, and the file may be called something else:
 * goldFont loads shop_goldfont.fnt.
 */
#include "core/ui/charsets.h"

#include "platform/display/bitmap_text.h"

namespace ov::charsets {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<std::pair<std::string, std::string>>& table() {
    // num_chargegold was once registered with num_topmain.fnt and then again
    // with its own file; the later registration is the one that counts.
    static const std::vector<std::pair<std::string, std::string>> charsets = {
        {"num_topmain", "num_topmain.fnt"},
        {"num_chargegold", "num_chargegold.fnt"},
        {"goldFont", "shop_goldfont.fnt"},
        {"text_con_big", "text_con_big.fnt"},
        {"text_topgauge_big", "text_topgauge_big.fnt"},
        {"text_level", "text_level.fnt"},
        {"num_topmain_time", "num_topmain_time.fnt"},
        {"num_turn", "num_turn.fnt"},
        {"num_scene", "num_scene.fnt"},
        {"num_make", "num_make.fnt"},
        {"text_alllevel", "text_alllevel.fnt"},
        {"num_charalv", "num_charalv.fnt"},
        {"text_enhance", "text_enhance.fnt"},
        {"num_gold_program", "num_gold_program.fnt"},
        {"num_exp", "num_exp.fnt"},
        {"num_resultazitlv", "num_resultazitlv.fnt"},
        {"num_attendance01", "num_attendance01.fnt"},
    };
    return charsets;
}

void registerCharset(const std::string& name, const std::string& resourceDirectory) {
    plat::BitmapFonts& fonts = plat::BitmapFonts::shared();
    if (fonts.has(name)) return;
    for (const auto& [charset, file] : table()) {
        // The search stops at the first match, so with a name listed twice the earlier row would
        // win. For "num_exp" and the directory "art" the path is "art/num_exp.fnt".
        if (charset == name) return fonts.registerFont(name, resourceDirectory + "/" + file);
    }
}

}  // namespace ov::charsets
