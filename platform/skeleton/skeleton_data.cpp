/*
 * Keeps the setup pose, skins and animations in memory and answers lookups by name. Bones, slots
 * and IK constraints are found by a linear scan that returns their vector index, the number that
 * other records store to refer to them. An unknown name gives -1 or null instead of throwing, so
 * the caller decides whether that is an error.
 */
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>

#include "platform/skeleton/animation.h"

namespace plat::skel {

int Attachment::vertexCount() const {
    // Skinned vertices have varying numbers of weight entries, so only the uvs, two per vertex,
    // give their count.
    if (type == AttachmentType::SkinnedMesh) return static_cast<int>(uvs.size() / 2);
    return static_cast<int>(vertices.size() / 2);
}

std::size_t Attachment::deformLength() const {
    // Each weight triple contributes one x, y pair: 12 values are 4 entries and give 8.
    if (type == AttachmentType::SkinnedMesh) return weights.size() / 3 * 2;
    return vertices.size();
}

void Skin::add(int slot, const std::string& attachmentName, AttachmentPtr attachment) {
    entries_[{slot, attachmentName}] = std::move(attachment);
}

void Skin::addAll(const Skin& other) {
    for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
}

AttachmentPtr Skin::find(int slot, const std::string& attachmentName) const {
    auto it = entries_.find({slot, attachmentName});
    return it == entries_.end() ? nullptr : it->second;
}

SkeletonData::SkeletonData() = default;
// Defined here because destroying the animation map needs the complete Animation type, which the
// header only declares.
SkeletonData::~SkeletonData() = default;

namespace {

template <typename T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With duplicate names the lowest index wins.
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, name); }
int SkeletonData::findIk(const std::string& name) const { return indexByName(iks, name); }

std::shared_ptr<Skin> SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins_) {
        if (skin->name() == name) return skin;
    }
    return nullptr;
}

void SkeletonData::addSkin(std::shared_ptr<Skin> skin) { skins_.push_back(std::move(skin)); }

bool SkeletonData::removeSkin(const std::string& name) {
    auto removed = std::erase_if(skins_, [&](const auto& skin) { return skin->name() == name; });
    return removed > 0;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void SkeletonData::addAnimation(std::unique_ptr<Animation> animation) {
    std::string name = animation->name();
    // An animation already stored under this name is destroyed, which invalidates pointers that
    // findAnimation gave out for it.
    animations_[name] = std::move(animation);
}

std::vector<std::string> SkeletonData::animationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, animation] : animations_) names.push_back(name);
    return names;
}

}  // namespace plat::skel
