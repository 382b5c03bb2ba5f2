#pragma once
// Draws the display list with OpenGL 3.3 core into an offscreen content
// target (960 x 640), batching triangles while texture, blend, filter and
// mask stay the same: one draw call per run, each a range of the frame's
// vertices and indices, which go to the GL in one upload. The target is then shown
// letterboxed in the window, or read back for a screenshot. A frame waits
// for the GL to finish the frame before last, so at most two are queued, in
// the window and headless alike.
// Needs the GL context of a Window to be current.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/display/node.h"

namespace plat {

class Renderer final : public Canvas {
public:
    Renderer(int contentWidth, int contentHeight);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the content target to `background` and draws root and everything under it.
    void render(const DisplayObject& root, const Color& background = Color{0, 0, 0, 1});
    // Shows the content target in the window's framebuffer (drawable pixels).
    void present(int drawableWidth, int drawableHeight);
    // Waits until the GPU has drawn everything sent so far (benchmarks).
    void finish();
    // The last rendered frame, RGBA rows top to bottom.
    std::vector<std::uint8_t> readPixels();

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };
    const Stats& lastFrame() const { return last_; }

    int contentWidth() const { return width_; }
    int contentHeight() const { return height_; }

    void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount) override;

private:
    struct Impl;
    void flush();
    std::unique_ptr<Impl> impl_;
    int width_, height_;
    Stats current_, last_;
};

}  // namespace plat
