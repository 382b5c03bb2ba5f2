#include "platform/render/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace plat {

void writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::runtime_error("writePng: size mismatch");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("writePng: ") + SDL_GetError());
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace plat
