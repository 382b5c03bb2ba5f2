#pragma once
// A textured triangle mesh (skeleton attachments, distorted images). Vertices
// are in local coordinates as given (no anchor); uvs are 0..1 over the texture.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/node.h"

namespace plat {

class Texture;

class Mesh : public DisplayObject {
public:
    // Raises when the lists disagree in length or an index is out of range.
    Mesh(std::shared_ptr<Texture> texture, std::vector<Point> vertices, std::vector<Point> uvs,
         std::vector<std::uint16_t> indices);

    const std::vector<Point>& vertices() const { return vertices_; }
    // Moves the vertices (same count); the skeleton does this every frame.
    // Same count as before; copied into the mesh's own storage.
    void setVertices(const std::vector<Point>& vertices);
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    Bounds localBounds() const override;
    bool hitsLocal(Point p) const override;

protected:
    void drawContent(const DrawContext& ctx) const override;

private:
    std::shared_ptr<Texture> texture_;
    std::vector<Point> vertices_, uvs_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace plat
