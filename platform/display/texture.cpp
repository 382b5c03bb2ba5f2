#include "platform/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/app/error.h"

namespace plat {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      source_(std::move(source)) {
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        for (int k = 0; k < 3; ++k) pixels_[i + k] = static_cast<std::uint8_t>((pixels_[i + k] * a + 127) / 255);
    }
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) raise("cannot load image \"" + path + "\": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) raise("cannot convert image \"" + path + "\": " + SDL_GetError());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        std::copy(src, src + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels), path);
    SDL_FreeSurface(rgba);
    return texture;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& path) {
    auto& slot = entries_[path];
    if (auto live = slot.lock()) return live;
    std::shared_ptr<Texture> texture;
    try {
        texture = Texture::load(path);
    } catch (const ScriptError&) {
        failed_.insert(path);
        throw;
    }
    failed_.erase(path);
    slot = texture;
    forgetExpired();
    return texture;
}

std::shared_ptr<Texture> TextureCache::forDrawing(const std::string& path) {
    if (failed_.count(path)) return nullptr;
    return get(path);
}

std::size_t TextureCache::liveCount() {
    forgetExpired();
    return entries_.size();
}

std::size_t TextureCache::liveBytes() {
    std::size_t bytes = 0;
    for (auto& [path, weak] : entries_) {
        if (auto texture = weak.lock()) bytes += texture->pixels().size();
    }
    return bytes;
}

void TextureCache::forgetExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.expired() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace plat
