/*
 * Turns a local rectangle and the inherited drawing state into two triangles for the canvas.
 * Positions go through the context's transform, and colours are premultiplied on the way.
 */
#include "platform/display/canvas.h"

#include "platform/display/node.h"

namespace plat {

DrawState DrawContext::state(const Texture* texture) const {
    DrawState s;
    s.texture = texture;
    s.blend = blend;
    s.filter = filter;
    s.filterValue = static_cast<float>(filterValue);
    s.mask = mask;
    return s;
}

void DrawContext::drawQuad(const Bounds& local, float u0, float v0, float u1, float v1, const Color& color,
                           const Texture* texture) const {
    if (local.empty()) return;
    float a = static_cast<float>(color.a * alpha);
    if (a <= 0) return;
    // With a colour alpha of 0.5 under a parent alpha of 0.5, a is 0.25 and a full red is passed
    // on as 0.25.
    float r = color.r * a, g = color.g * a, b = color.b * a;
    // Corner order is top left, top right, bottom left, bottom right; us, vs and the index list
    // all rely on it.
    Point p[4] = {transform.apply({local.xMin, local.yMin}), transform.apply({local.xMax, local.yMin}),
                  transform.apply({local.xMin, local.yMax}), transform.apply({local.xMax, local.yMax})};
    float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = {static_cast<float>(p[i].x), static_cast<float>(p[i].y), us[i], vs[i], r, g, b, a};
    }
    // The two triangles share the diagonal between corners 1 and 2.
    static const std::uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    canvas->drawTriangles(state(texture), v, 4, quad, 6);
}

}  // namespace plat
