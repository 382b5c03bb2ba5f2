#pragma once
// The least a GL program can do to show the renderer's quads: one texture,
// one vertex upload and one draw call per frame into a 960 x 640 target,
// with the smallest textured shader. The renderer's frame is measured
// against it. Needs the GL context of a Window to be current.

#include <cstdint>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/render/gl_api.h"

namespace bench {

class ReferenceQuads {
public:
    // texture: RGBA pixels; quads index as many quads as `maxQuads`.
    ReferenceQuads(int width, int height, const std::vector<std::uint8_t>& texture, int textureWidth, int textureHeight,
                   int maxQuads);
    ~ReferenceQuads();
    ReferenceQuads(const ReferenceQuads&) = delete;
    ReferenceQuads& operator=(const ReferenceQuads&) = delete;

    // Clears the target and draws the quads (four vertices each) and waits for the GL.
    void drawAndFinish(const std::vector<plat::Vertex>& quads);

private:
    plat::gl::Api gl_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0, target_ = 0, fbo_ = 0;
    int width_, height_;
};

}  // namespace bench
