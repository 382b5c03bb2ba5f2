/*
 * Holds a textured triangle list, answers bounds and hit queries on it, and turns it into canvas
 * vertices when drawn. The constructor checks the lists against each other; drawing and hit
 * testing then index without further tests, which works because the vertex count stays fixed and
 * the uvs and indices do not change afterwards.
 */
#include "platform/display/mesh.h"

#include "platform/app/error.h"

namespace plat {

Mesh::Mesh(std::shared_ptr<Texture> texture, std::vector<Point> vertices, std::vector<Point> uvs,
           std::vector<std::uint16_t> indices)
    : texture_(std::move(texture)),
      vertices_(std::move(vertices)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)) {
    // Reads the members, since the parameters have already been moved from.
    check(uvs_.size() == vertices_.size(), "a mesh needs one uv per vertex");
    check(indices_.size() % 3 == 0, "mesh indices must come in threes");
    for (auto i : indices_) check(i < vertices_.size(), "mesh index out of range");
}

void Mesh::setVertices(const std::vector<Point>& vertices) {
    check(vertices.size() == vertices_.size(), "a mesh keeps its vertex count");
    vertices_.assign(vertices.begin(), vertices.end());
}

Bounds Mesh::localBounds() const {
    Bounds b;
    for (auto& p : vertices_) b.add(p);
    return b;
}

namespace {
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
}  // namespace

bool Mesh::hitsLocal(Point p) const {
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Point a = vertices_[indices_[i]], b = vertices_[indices_[i + 1]], c = vertices_[indices_[i + 2]];
        double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        // Only mixed signs put the point outside, so either winding works and an edge counts as a
        // hit. For (0,0), (10,0), (0,10), the point (2,2) gives 20, 60, 20 and hits; (8,8) gives
        // 80, -60, 80 and misses.
        bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

void Mesh::drawContent(const DrawContext& ctx) const {
    const Color& c = fillColor();
    float a = static_cast<float>(c.a * ctx.alpha);
    if (a <= 0 || indices_.empty()) return;
    // The canvas copies what it is given, so one buffer serves every mesh, frame after frame.
    static thread_local std::vector<Vertex> out;
    out.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        Point p = ctx.transform.apply(vertices_[i]);
        // Colour goes out multiplied by the combined alpha: red 1 with fill alpha 0.5 under
        // context alpha 0.5 becomes 0.25.
        out[i] = {static_cast<float>(p.x),
                  static_cast<float>(p.y),
                  static_cast<float>(uvs_[i].x),
                  static_cast<float>(uvs_[i].y),
                  c.r * a,
                  c.g * a,
                  c.b * a,
                  a};
    }
    ctx.canvas->drawTriangles(ctx.state(texture_.get()), out.data(), out.size(), indices_.data(), indices_.size());
}

}  // namespace plat
