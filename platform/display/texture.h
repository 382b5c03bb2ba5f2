#pragma once
// Textures: premultiplied RGBA pixels in memory, shared by every object that
// shows the same file through the cache, and freed when the last user goes.
// The renderer keeps its GPU copy in gpuSlot(), released with the texture.
// A PNG file is decoded when its pixels are first asked for (its first draw):
// until then only its size is read, so a headless run that draws few frames
// decodes only what those frames show.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plat {

class Texture {
public:
    // rgba is straight (not premultiplied) RGBA, rows top to bottom.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string source = "");
    // Raises a ScriptError naming the file when it cannot be read. A PNG's
    // pixels are decoded later, on first use; a file that then fails to
    // decode shows as transparent.
    static std::shared_ptr<Texture> load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied RGBA, width x height x 4 bytes.
    const std::vector<std::uint8_t>& pixels() const {
        if (!decoded_) decode();
        return pixels_;
    }
    // Whether the pixels are in memory yet.
    bool decoded() const { return decoded_; }
    // Lets go of the pixels once the renderer holds its own copy: a picture
    // read from a file decodes them again if they are asked for once more
    // (a mask's hit test, another renderer). Others keep theirs, having no
    // file to come back from.
    void releasePixels() const;
    const std::string& source() const { return source_; }

    // The renderer's copy of this texture and which renderer made it.
    struct GpuCopy {
        std::shared_ptr<void> handle;
        std::uint64_t owner = 0;
    };
    GpuCopy& gpuSlot() const { return gpu_; }

private:
    struct Undecoded {};
    Texture(Undecoded, int width, int height, std::string path);
    void decode() const;

    int width_, height_;
    mutable std::vector<std::uint8_t> pixels_;
    std::string source_;
    mutable bool decoded_ = true;
    bool fromFile_ = false;  // its pixels can be decoded again
    mutable GpuCopy gpu_;
};

class TextureCache {
public:
    // The process's one cache (textures are bound to files, not to scenes).
    static TextureCache& shared();

    // The texture of a file, loaded on first use and shared while anyone holds
    // it. Raises a ScriptError when the file cannot be read.
    std::shared_ptr<Texture> get(const std::string& path);
    // For drawing: like get, but a file that failed once gives null from then
    // on (until get reads it), so a missing picture is reported once and then
    // simply not drawn, rather than raising every frame.
    std::shared_ptr<Texture> forDrawing(const std::string& path);
    // Files with a live texture.
    std::size_t liveCount();
    // Pixel memory of the live textures decoded so far, in bytes, whether
    // the pixels are in memory or only in the renderer's copy.
    std::size_t liveBytes();

private:
    void forgetExpired();
    std::map<std::string, std::weak_ptr<Texture>> entries_;
    std::set<std::string> failed_;
};

}  // namespace plat
