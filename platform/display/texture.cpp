/*
 * Turns picture files into premultiplied RGBA and shares the results by path. A PNG has only its
 * size read at load; its pixels are decoded when first asked for, may be dropped by
 * releasePixels() and are then decoded again, while other formats are decoded at once and keep
 * theirs. Both routes pass through decodeFile and are premultiplied once per decode. The cache
 * holds weak references, so the callers' pointers decide how long a texture lives, and it
 * remembers failed paths so that drawing does not retry them.
 */
#include "platform/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/app/error.h"
#include "platform/display/png/png_reader.h"

namespace plat {

namespace {

// c * a / 255 to the nearest (never a tie, 255 being odd), without the
// division: the whole decoded picture goes through here.
inline std::uint8_t scaled(unsigned c, unsigned a) {
    // With c = 200 and a = 128, t is 25728, t >> 8 is 100, and (25728 + 100) >> 8 gives 100, the
    // rounding of 100.39. An alpha of 255 gives c back unchanged.
    const unsigned t = c * a + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

void premultiplyOne(std::uint8_t* p) {
    const unsigned a = p[3];
    p[0] = scaled(p[0], a);
    p[1] = scaled(p[1], a);
    p[2] = scaled(p[2], a);
}

// Pictures are mostly opaque art and clear gaps between the frames: four
// pixels that are all opaque stay as they are, four all clear become zero,
// and only the rest are worked out one by one.
void premultiply(std::vector<std::uint8_t>& pixels) {
    constexpr std::uint64_t kAlpha = 0xff000000ff000000ull;  // the alpha bytes of two pixels, little-endian
    std::uint8_t* p = pixels.data();
    const std::size_t count = pixels.size() / 4;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint8_t* four = p + i * 4;
        // Copied through memcpy because the byte buffer may not be read directly as 64-bit words.
        std::uint64_t words[2];
        std::memcpy(words, four, sizeof words);
        // The AND keeps only the bits set in both words, so it matches kAlpha only when all four
        // alphas are 255.
        if ((words[0] & words[1] & kAlpha) == kAlpha) continue;
        if (((words[0] | words[1]) & kAlpha) == 0) {
            // Colour left under a clear pixel would still be added to the picture by premultiplied
            // blending, so it is wiped too.
            std::memset(four, 0, sizeof words);
            continue;
        }
        for (int k = 0; k < 4; ++k) premultiplyOne(four + k * 4);
    }
    // The last one to three pixels, when the count is not a multiple of four.
    for (; i < count; ++i) premultiplyOne(p + i * 4);
}

// Straight RGBA of a PNG (libpng) or any other file SDL_image reads; raises naming the file.
std::vector<std::uint8_t> decodeFile(const std::string& path, int& width, int& height) {
    // A file whose PNG size can be read is left to readPng alone: if that fails, this raises
    // without trying SDL_image.
    if (readPngSize(path)) {
        std::string error;
        auto picture = readPng(path, error);
        if (!picture) raise("cannot load image \"" + path + "\": " + error);
        width = picture->width;
        height = picture->height;
        return std::move(picture->rgba);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) raise("cannot load image \"" + path + "\": " + IMG_GetError());
    // The format is named by packed value: on a little-endian machine ABGR8888 lies in memory as
    // the bytes R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) raise("cannot convert image \"" + path + "\": " + SDL_GetError());
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Row by row, since a surface's pitch may be larger than its width times 4.
    for (int row = 0; row < rgba->h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        std::copy(src, src + rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      source_(std::move(source)) {
    premultiply(pixels_);
}

Texture::Texture(Undecoded, int width, int height, std::string path)
    : width_(width),
      height_(height),
      source_(std::move(path)),
      decoded_(false),
      fromFile_(true) {}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    if (auto size = readPngSize(path)) {
        // make_shared cannot reach the private constructor, hence the plain new.
        return std::shared_ptr<Texture>(new Texture(Undecoded{}, size->width, size->height, path));
    }
    int width = 0, height = 0;
    auto pixels = decodeFile(path, width, height);
    return std::make_shared<Texture>(width, height, std::move(pixels), path);
}

void Texture::decode() const {
    // Set before the attempt, so that a broken file is reported once and not decoded again at each
    // call of pixels().
    decoded_ = true;
    int width = 0, height = 0;
    try {
        pixels_ = decodeFile(source_, width, height);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    // After a failure both sizes are still 0 and so differ from the header's. A file replaced on
    // disk by one of another size also ends here, keeping the buffer in step with width_ and
    // height_.
    if (width != width_ || height != height_) {
        // Its header promised what its data does not hold: nothing shows.
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        return;
    }
    premultiply(pixels_);
}

void Texture::releasePixels() const {
    if (!fromFile_ || !decoded_) return;
    // Swapping with an empty vector gives the memory back, which clear() need not do. References
    // obtained from pixels() must not be read after this.
    std::vector<std::uint8_t>().swap(pixels_);
    decoded_ = false;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& path) {
    // This adds an empty entry even if the load then fails; forgetExpired() removes it later.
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
    // Must come after slot is filled: before that, the new entry would count as expired and be
    // erased, leaving slot dangling.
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
        auto texture = weak.lock();
        // A PNG that was never drawn counts as nothing here, though its size is known.
        if (texture && (texture->decoded() || texture->gpuSlot().handle))
            bytes += static_cast<std::size_t>(texture->width()) * texture->height() * 4;
    }
    return bytes;
}

void TextureCache::forgetExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.expired() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace plat
