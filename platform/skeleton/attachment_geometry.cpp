/*
 * Turns what a slot shows into flat x, y pairs in skeleton space, with matching image coordinates
 * and triangle corners. computeWorldVertices() picks a helper by attachment type, and the helpers
 * run local points through the bones' stored matrices, so Skeleton::updateWorldTransform() has to
 * come first. The corner order of regionVertices() is shared with attachmentUvs() and the quad's
 * triangles; change them together.
 */
#include "platform/skeleton/attachment_geometry.h"

#include <cmath>
#include <numbers>

namespace plat::skel {

namespace {

void regionVertices(const Attachment& region, const Bone& bone, std::vector<double>& out) {
    // The region is scaled about its centre, then rotated, then offset within the bone. A width of
    // 100 at scaleX 0.5 puts the corners at -25 and 25 before rotation.
    double halfWidth = region.width / 2 * region.scaleX, halfHeight = region.height / 2 * region.scaleY;
    double radians = region.rotation * std::numbers::pi / 180;
    double cosine = std::cos(radians), sine = std::sin(radians);
    const double corners[4][2] = {
        {-halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight}, {halfWidth, -halfHeight}};
    out.resize(8);
    for (int i = 0; i < 4; ++i) {
        double lx = corners[i][0] * cosine - corners[i][1] * sine + region.x;
        double ly = corners[i][0] * sine + corners[i][1] * cosine + region.y;
        bone.localToWorld(lx, ly, out[i * 2], out[i * 2 + 1]);
    }
}

void boneSpaceVertices(const std::vector<double>& local, const Bone& bone, std::vector<double>& out) {
    out.resize(local.size());
    for (std::size_t i = 0; i + 1 < local.size(); i += 2) bone.localToWorld(local[i], local[i + 1], out[i], out[i + 1]);
}

// weightBones holds, per vertex, a bone count and then that many bone indices; weights holds x, y,
// weight per influence. The cursors b, w and entry run on across vertices, so a vertex on two
// bones consumes three, six and two steps. The sum is not normalised: weights that do not add up
// to 1 shift the vertex.
void weightedVertices(const Skeleton& skeleton, const Attachment& mesh, const std::vector<double>& deform,
                      std::vector<double>& out) {
    const auto& bones = skeleton.bones();
    bool deformed = deform.size() == mesh.deformLength();
    out.assign(static_cast<std::size_t>(mesh.vertexCount()) * 2, 0);
    std::size_t b = 0, w = 0, entry = 0;
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        int count = mesh.weightBones[b++];
        double wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, ++entry, w += 3) {
            const Bone& bone = bones[mesh.weightBones[b++]];
            double lx = mesh.weights[w], ly = mesh.weights[w + 1], weight = mesh.weights[w + 2];
            if (deformed) {
                lx += deform[entry * 2];
                ly += deform[entry * 2 + 1];
            }
            double px, py;
            bone.localToWorld(lx, ly, px, py);
            wx += px * weight;
            wy += py * weight;
        }
        out[v * 2] = wx;
        out[v * 2 + 1] = wy;
    }
}

}  // namespace

void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<double>& out) {
    out.clear();
    if (!slot.attachment) return;
    const Attachment& attachment = *slot.attachment;
    const Bone& bone = skeleton.bones()[slot.data->bone];
    switch (attachment.type) {
        case AttachmentType::Region: regionVertices(attachment, bone, out); break;
        case AttachmentType::Mesh: {
            // Here the deform replaces the vertices instead of adding to them. Any other length,
            // including the empty one, falls back to the attachment's own vertices.
            bool deformed = slot.deform.size() == attachment.vertices.size();
            boneSpaceVertices(deformed ? slot.deform : attachment.vertices, bone, out);
            break;
        }
        case AttachmentType::SkinnedMesh: weightedVertices(skeleton, attachment, slot.deform, out); break;
        case AttachmentType::BoundingBox: boneSpaceVertices(attachment.vertices, bone, out); break;
    }
}

void attachmentUvs(const Attachment& attachment, std::vector<double>& out) {
    if (attachment.type == AttachmentType::Region) {
        // v runs down, so the bottom left corner, which comes first, is (0, 1).
        out = {0, 1, 0, 0, 1, 0, 1, 1};
    } else {
        out = attachment.uvs;
    }
}

const std::vector<int>& attachmentTriangles(const Attachment& attachment) {
    static const std::vector<int> quad = {0, 1, 2, 2, 3, 0};
    static const std::vector<int> none;
    if (attachment.type == AttachmentType::Region) return quad;
    if (attachment.type == AttachmentType::BoundingBox) return none;
    return attachment.triangles;
}

}  // namespace plat::skel
