#pragma once
// What display objects draw onto. The renderer implements Canvas with
// OpenGL; tests can implement it to see what would be drawn. Objects hand
// over triangles already in content coordinates, with premultiplied colour.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/display/geometry.h"

namespace plat {

enum class BlendMode;
enum class FilterKind;
struct Color;
class Texture;

struct Vertex {
    float x, y, u, v;
    float r, g, b, a;  // premultiplied
};

// An image mask (or a plain clip rectangle when there is no texture):
// toMask maps content points into the mask's 0..1 texture square; outside
// it nothing shows.
struct MaskState {
    std::shared_ptr<const Texture> texture;
    Affine toMask;
};

struct DrawState {
    const Texture* texture = nullptr;  // null: solid colour
    BlendMode blend{};
    FilterKind filter{};
    float filterValue = 0;
    std::shared_ptr<const MaskState> mask;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                               const std::uint16_t* indices, std::size_t indexCount) = 0;
};

// What a node's parents pass down while drawing.
struct DrawContext {
    Canvas* canvas = nullptr;
    Affine transform;  // local -> content
    double alpha = 1;
    BlendMode blend{};
    FilterKind filter{};
    double filterValue = 0;
    std::shared_ptr<const MaskState> mask;

    DrawState state(const Texture* texture) const;
    // A textured (or solid) rectangle given in local coordinates; uv in texels' 0..1 space.
    void drawQuad(const Bounds& local, float u0, float v0, float u1, float v1, const Color& color,
                  const Texture* texture) const;
};

}  // namespace plat
