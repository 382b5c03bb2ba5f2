/*
 * Shows a posed skeleton as textured meshes inside a display group. update() advances the
 * animation state, applies it to the skeleton and ends in refresh(), which walks the slots in draw
 * order and gives each visible attachment its current vertices and colour. Meshes are cached by
 * attachment and images by name, so the resolver is asked once for a name it can supply. The
 * group's children are rebuilt only when the list of meshes changes.
 */
#include "platform/skeleton/skeleton_node.h"

#include "platform/display/sheet.h"
#include "platform/display/texture.h"
#include "platform/skeleton/attachment_geometry.h"
#include "platform/skeleton/skin_merge.h"

namespace plat::skel {

namespace {

constexpr const char* kMergedSkin = "all";

// Channels multiply, so 1 leaves the others as they are: 0.5, 0.5 and 1 give 0.25.
Color tint(const Color& a, const Color& b, const Color& c) {
    return Color{a.r * b.r * c.r, a.g * b.g * c.g, a.b * b.b * c.b, a.a * b.a * c.a};
}

}  // namespace

ImageResolver sheetOrFileImages(std::shared_ptr<ImageSheet> sheet, std::string looseFolder) {
    return [sheet = std::move(sheet), folder = std::move(looseFolder)](const std::string& name) {
        if (sheet) {
            // Index 0 stands for a name the sheet lacks, which then falls through to the loose
            // file.
            if (int index = sheet->frameIndex(name)) {
                const SheetFrame& f = sheet->frame(index);
                double w = sheet->sheetContentWidth(), h = sheet->sheetContentHeight();
                // Pixels become fractions of the sheet: a frame at x 64, 32 wide, in a sheet 256
                // wide spans u 0.25 to 0.375.
                return AttachmentImage{sheet->texture(), f.x / w, f.y / h, (f.x + f.width) / w, (f.y + f.height) / h};
            }
        }
        std::string path = folder + name + ".png";
        try {
            return AttachmentImage{TextureCache::shared().get(path)};
        } catch (const std::exception&) {
            raise(path + " is not exist!!");
        }
    };
}

SkeletonNode::SkeletonNode(std::shared_ptr<SkeletonData> data, ImageResolver images)
    : skeleton_(data),
      state_(data),
      images_(std::move(images)) {}

void SkeletonNode::setAnimation(const std::string& name, bool loop) { state_.setAnimation(name, loop); }

// With no animation set, only the pose is reset. The meshes keep their old shape until the next
// update() or refresh().
void SkeletonNode::restart() {
    skeleton_.setToSetupPose();
    if (const Animation* animation = state_.animation()) state_.setAnimation(animation->name(), state_.loop());
}

void SkeletonNode::update(double seconds) {
    if (paused_) return;
    // A completion callback may drop the last hold on this node.
    auto keepAlive = weak_from_this().lock();
    state_.update(seconds);
    state_.apply(skeleton_);
    refresh();
}

std::vector<std::string> SkeletonNode::wearSkins(const std::vector<std::string>& skinNames) {
    std::vector<std::string> missing;
    // Merging comes before the removal, so a list that itself names "all" still finds the earlier
    // merged skin.
    auto merged = mergeSkins(*data(), kMergedSkin, skinNames, &missing);
    data()->removeSkin(kMergedSkin);
    data()->addSkin(merged);
    skeleton_.setSkin(merged);
    skeleton_.setToSetupPose();
    return missing;
}

const AttachmentImage& SkeletonNode::imageFor(const std::string& name) {
    auto it = resolved_.find(name);
    // A resolver that throws leaves no entry behind, so the next call asks it again.
    if (it == resolved_.end()) it = resolved_.emplace(name, images_(name)).first;
    return it->second;
}

std::shared_ptr<Mesh> SkeletonNode::meshFor(const AttachmentPtr& attachment) {
    // The key is a bare address. The entry also holds the attachment itself, so that address
    // cannot pass to another attachment while the entry exists.
    auto it = meshes_.find(attachment.get());
    if (it != meshes_.end()) return it->second.second;

    const AttachmentImage& image = imageFor(attachment->path);
    std::vector<double> uvs;
    attachmentUvs(*attachment, uvs);
    std::vector<Point> textureUvs(uvs.size() / 2), vertices(uvs.size() / 2);
    for (std::size_t i = 0; i < textureUvs.size(); ++i) {
        // The attachment's uvs are relative to its own image: 0.5 in an image spanning 0.25 to
        // 0.375 becomes 0.3125.
        textureUvs[i] = {image.u0 + uvs[i * 2] * (image.u1 - image.u0),
                         image.v0 + uvs[i * 2 + 1] * (image.v1 - image.v0)};
    }
    std::vector<std::uint16_t> indices;
    for (int index : attachmentTriangles(*attachment)) indices.push_back(static_cast<std::uint16_t>(index));
    auto mesh = make<Mesh>(image.texture, std::move(vertices), std::move(textureUvs), std::move(indices));
    meshes_.emplace(attachment.get(), std::make_pair(attachment, mesh));
    return mesh;
}

void SkeletonNode::refresh() {
    skeleton_.updateWorldTransform();
    order_.clear();
    for (int index : skeleton_.drawOrder()) {
        const Slot& slot = skeleton_.slots()[index];
        if (!slot.attachment || !slot.attachment->drawable()) continue;
        auto mesh = meshFor(slot.attachment);
        computeWorldVertices(skeleton_, slot, worldVertices_);
        // The export has y up; the display has y down.
        points_.resize(worldVertices_.size() / 2);
        for (std::size_t i = 0; i < points_.size(); ++i)
            points_[i] = {worldVertices_[i * 2], -worldVertices_[i * 2 + 1]};
        mesh->setVertices(points_);
        mesh->setFillColor(tint(skeleton_.color(), slot.color, slot.attachment->color));
        mesh->setBlendMode(slot.data->blend);
        order_.push_back(std::move(mesh));
    }
    // The lists compare by mesh pointer. While they match, the children already carry the new
    // vertices and need no reinsertion.
    if (order_ != shown_) {
        removeAllChildren();
        for (const auto& mesh : order_) insert(mesh);
        shown_ = order_;
    }
}

}  // namespace plat::skel
