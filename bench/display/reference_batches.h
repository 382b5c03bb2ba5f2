#pragma once
// The least a GL program can do to draw a screen's batches: the frame's
// vertices and indices in one upload, then per batch its texture, its blend
// and one draw call over its range of the indices, with the smallest
// textured shader into a 960 x 640 target. Filters and masks are drawn as
// plain batches (a reference with less work, not more). The renderer's frame
// of the same screen is measured against it. Needs the GL context of a
// Window to be current.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/display/node.h"
#include "platform/render/gl_api.h"

namespace bench {

// A frame's triangles as the renderer batches them: a new batch wherever
// texture, blend, filter or mask change.
struct CapturedFrame : plat::Canvas {
    struct Batch {
        plat::DrawState state;
        std::size_t firstIndex = 0, indexCount = 0;
    };
    std::vector<Batch> batches;
    std::vector<plat::Vertex> vertices;
    std::vector<GLuint> indices;

    void clear();
    // Batches with a filter or a mask, which the reference draws plain.
    int filteredOrMasked() const;
    void drawTriangles(const plat::DrawState& state, const plat::Vertex* v, std::size_t vertexCount,
                       const std::uint16_t* i, std::size_t indexCount) override;
};

class ReferenceBatches {
public:
    ReferenceBatches(int width, int height);
    ~ReferenceBatches();
    ReferenceBatches(const ReferenceBatches&) = delete;
    ReferenceBatches& operator=(const ReferenceBatches&) = delete;

    // Clears the target, draws the frame's batches and waits for the GL.
    // A texture is uploaded the first time a frame shows it.
    void drawAndFinish(const CapturedFrame& frame);

private:
    GLuint textureName(const plat::Texture* texture);

    plat::gl::Api gl_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0, target_ = 0, fbo_ = 0;
    std::map<const plat::Texture*, GLuint> textures_;
    int width_, height_;
};

}  // namespace bench
