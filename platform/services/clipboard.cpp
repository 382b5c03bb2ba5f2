/*
 * Uses SDL's clipboard when video is started and a display exists, and a string in memory
 * otherwise. A copy that SDL refuses is recorded like a headless one.
 */
#include "platform/services/clipboard.h"

#include <SDL.h>

namespace plat {

namespace {
bool haveWindowSystem() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumVideoDisplays() > 0; }
}  // namespace

void DesktopClipboard::setText(const std::string& text) {
    // Kept even when SDL takes the text, so text() has an answer if SDL later has none.
    held_ = text;
    if (haveWindowSystem() && SDL_SetClipboardText(text.c_str()) == 0) return;
    recorded_.push_back(text);
}

std::string DesktopClipboard::text() const {
    if (haveWindowSystem() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated this string, so SDL_free must release it, after the copy into out.
        SDL_free(text);
        return out;
    }
    return held_;
}

}  // namespace plat
