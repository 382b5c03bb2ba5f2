/*
 * Poses bones and keeps the slots' attachments in step with the skin. Local poses become world
 * matrices in updateWorldTransform(), which runs a plain pass over the bones and then lets each IK
 * constraint rewrite rotationIK before another pass. Bones, slots and constraints hold pointers
 * into the vectors of data_, so those vectors must not be resized while the skeleton lives.
 * Changing a local pose has no effect on the matrices until updateWorldTransform() runs again.
 */
#include "platform/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/skeleton/angle.h"

namespace plat::skel {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

double mixAngle(double from, double to, double mix) { return from + wrapDegrees(to - from) * mix; }

}  // namespace

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    flipX = data->flipX;
    flipY = data->flipY;
}

void Bone::localToWorld(double lx, double ly, double& wx, double& wy) const {
    wx = lx * a + ly * b + worldX;
    wy = lx * c + ly * d + worldY;
}

void Bone::worldToLocal(double wx, double wy, double& lx, double& ly) const {
    double dx = wx - worldX, dy = wy - worldY;
    // The determinant is zero when a world scale is zero: the bone's space has collapsed and has
    // no inverse, so the point maps to the origin instead of dividing by zero.
    double det = a * d - b * c;
    if (det == 0) {
        lx = ly = 0;
        return;
    }
    lx = (dx * d - dy * b) / det;
    ly = (dy * a - dx * c) / det;
}

void Slot::setAttachment(AttachmentPtr next) {
    // Setting the same attachment again keeps its deform. A different one drops it, because the
    // numbers belong to the old attachment's vertices.
    if (attachment == next) return;
    attachment = std::move(next);
    deform.clear();
}

Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    iks_.resize(data_->iks.size());
    for (std::size_t i = 0; i < iks_.size(); ++i) iks_[i].data = &data_->iks[i];
    // Has to come after the data pointers are set, as it reads through them. No skin is set yet,
    // so attachments come from the default skin.
    setToSetupPose();
}

Bone& Skeleton::bone(const std::string& name) {
    int index = data_->findBone(name);
    if (index < 0) throw SkeletonError(data_->source + ": no bone \"" + name + "\"");
    return bones_[index];
}

Slot& Skeleton::slot(const std::string& name) {
    int index = data_->findSlot(name);
    if (index < 0) throw SkeletonError(data_->source + ": no slot \"" + name + "\"");
    return slots_[index];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& bone : bones_) bone.setToSetupPose();
    for (auto& ik : iks_) {
        ik.mix = ik.data->mix;
        ik.bendDirection = ik.data->bendDirection;
    }
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        drawOrder_[i] = static_cast<int>(i);
        slot.color = slot.data->color;
        slot.setAttachment(slot.data->attachment.empty() ? nullptr
                                                         : attachment(static_cast<int>(i), slot.data->attachment));
        // Needed even after setAttachment(), which leaves the deform alone when the attachment is
        // unchanged.
        slot.deform.clear();
    }
}

void Skeleton::updateBoneWorld(Bone& bone) const {
    if (bone.parent >= 0) {
        const Bone& parent = bones_[bone.parent];
        // The position goes through the parent's full matrix, so the parent's scale and rotation
        // move the bone even when it does not inherit them for itself.
        parent.localToWorld(bone.x, bone.y, bone.worldX, bone.worldY);
        bool inheritScale = bone.data->inheritScale;
        bone.worldScaleX = inheritScale ? parent.worldScaleX * bone.scaleX : bone.scaleX;
        bone.worldScaleY = inheritScale ? parent.worldScaleY * bone.scaleY : bone.scaleY;
        bone.worldRotation = bone.data->inheritRotation ? parent.worldRotation + bone.rotationIK : bone.rotationIK;
        // Two flips cancel out: a flipped bone under a flipped parent is not mirrored.
        bone.worldFlipX = parent.worldFlipX != bone.flipX;
        bone.worldFlipY = parent.worldFlipY != bone.flipY;
    } else {
        bone.worldX = flipX_ ? -bone.x : bone.x;
        bone.worldY = flipY_ ? -bone.y : bone.y;
        bone.worldScaleX = bone.scaleX;
        bone.worldScaleY = bone.scaleY;
        bone.worldRotation = bone.rotationIK;
        bone.worldFlipX = flipX_ != bone.flipX;
        bone.worldFlipY = flipY_ != bone.flipY;
    }
    // Rotation and scale, mirrored by the flips.
    double radians = bone.worldRotation / kDegrees;
    double cosine = std::cos(radians), sine = std::sin(radians);
    double mirrorX = bone.worldFlipX ? -1 : 1, mirrorY = bone.worldFlipY ? -1 : 1;
    // mirrorX negates the row that yields world x, mirrorY the row that yields world y. Unflipped
    // at 90 degrees and scale 1, the matrix is [0 -1; 1 0], so the bone's x axis points up.
    bone.a = mirrorX * cosine * bone.worldScaleX;
    bone.b = -mirrorX * sine * bone.worldScaleY;
    bone.c = mirrorY * sine * bone.worldScaleX;
    bone.d = mirrorY * cosine * bone.worldScaleY;
}

void Skeleton::updateWorldTransform() {
    // Starting from the plain rotation discards the previous call's IK result, so it cannot build
    // up from call to call.
    for (auto& bone : bones_) bone.rotationIK = bone.rotation;
    // Goes in index order, so a parent must stand before its children in the list; otherwise they
    // would be placed by its old matrix.
    for (auto& bone : bones_) updateBoneWorld(bone);
    if (iks_.empty()) return;
    // Each constraint sees the pose that the ones before it made.
    for (const auto& ik : iks_) {
        applyIk(ik);
        // Every bone is recomputed because descendants of the turned bones move too, and a later
        // constraint's target may be among them.
        for (auto& bone : bones_) updateBoneWorld(bone);
    }
}

void Skeleton::toParentSpace(const Bone& bone, double wx, double wy, double& px, double& py) const {
    if (bone.parent >= 0) {
        bones_[bone.parent].worldToLocal(wx, wy, px, py);
    } else {
        // Undoes the mirroring that updateBoneWorld() gives a root's position.
        px = flipX_ ? -wx : wx;
        py = flipY_ ? -wy : wy;
    }
}

void Skeleton::applyIk(const IkConstraint& ik) {
    // With no mix, rotationIK stays as it was, whether plain or set by an earlier constraint.
    if (ik.mix == 0) return;
    const Bone& target = bones_[ik.data->target];
    if (ik.data->bones.size() == 1) {
        applyIkOneBone(bones_[ik.data->bones[0]], target.worldX, target.worldY, ik.mix);
    } else {
        // Any bone count other than one lands here, so the list must hold at least two: the parent
        // first, then its child.
        applyIkTwoBones(bones_[ik.data->bones[0]], bones_[ik.data->bones[1]], target.worldX, target.worldY,
                        ik.bendDirection, ik.mix);
    }
}

// Turns the bone so that its x axis points at the target.
void Skeleton::applyIkOneBone(Bone& bone, double targetX, double targetY, double mix) {
    double angle;
    // A bone that inherits rotation stores its angle relative to the parent, so the target is
    // measured there. Otherwise its rotation is already a world angle, and world positions and
    // flips are used. Negating a flipped axis makes up for the mirror: with flipX, a target at (5,
    // 0) gives 180 degrees, and the mirrored x axis points at it again.
    if (bone.parent < 0 || bone.data->inheritRotation) {
        double px, py;
        toParentSpace(bone, targetX, targetY, px, py);
        double dx = px - bone.x, dy = py - bone.y;
        angle = std::atan2(bone.flipY ? -dy : dy, bone.flipX ? -dx : dx) * kDegrees;
    } else {
        double dx = targetX - bone.worldX, dy = targetY - bone.worldY;
        angle = std::atan2(bone.worldFlipY ? -dy : dy, bone.worldFlipX ? -dx : dx) * kDegrees;
    }
    // Mixes from the local pose, not from the current rotationIK, so of two constraints on the
    // same bone the later one replaces the earlier result.
    bone.rotationIK = mixAngle(bone.rotation, angle, mix);
}

// Two-bone IK by the law of cosines, worked in the space of the parent bone's
// parent, where the parent's local transform lives.
void Skeleton::applyIkTwoBones(Bone& parent, Bone& child, double targetX, double targetY, int bend, double mix) {
    double tx, ty;
    toParentSpace(parent, targetX, targetY, tx, ty);
    tx -= parent.x;
    ty -= parent.y;
    double childX = child.x * parent.scaleX, childY = child.y * parent.scaleY;
    double l1 = std::hypot(childX, childY);
    double l2 = child.data->length * child.scaleX * parent.scaleX;
    // A zero length would divide by zero below, so the parent alone aims at the target and the
    // child keeps its rotationIK.
    if (l1 == 0 || l2 == 0) {
        applyIkOneBone(parent, targetX, targetY, mix);
        return;
    }
    // With both lengths 10 and the target at (10, 10), the cosine is 0. For a bend of 1 the child
    // then turns 90 degrees, adjacent and opposite are both 10, and the parent angle is 0. The
    // clamp handles targets out of reach: too far gives 1, a straight limb, and too near gives -1,
    // a folded one. Without it acos would return NaN.
    double cosine = (tx * tx + ty * ty - l1 * l1 - l2 * l2) / (2 * l1 * l2);
    cosine = std::clamp(cosine, -1.0, 1.0);
    double childAngle = std::acos(cosine) * bend;
    double adjacent = l1 + l2 * std::cos(childAngle);
    double opposite = l2 * std::sin(childAngle);
    double parentAngle = std::atan2(ty * adjacent - tx * opposite, tx * adjacent + ty * opposite);
    // The child's origin may lie off the parent's x axis. That angle is taken from the parent and
    // given back to the child: with the child at (0, 10), the parent turns 90 degrees less and the
    // child 90 more.
    double offset = std::atan2(childY, childX);
    parent.rotationIK = mixAngle(parent.rotation, (parentAngle - offset) * kDegrees, mix);
    child.rotationIK = mixAngle(child.rotation, (childAngle + offset) * kDegrees, mix);
}

void Skeleton::setSkin(std::shared_ptr<const Skin> next) {
    if (next) {
        if (skin_) {
            for (const auto& [key, old] : skin_->entries()) {
                Slot& slot = slots_[key.first];
                // Only slots still showing the old skin's own attachment are switched; one changed
                // since keeps what it shows, as does one for which the new skin has no match.
                if (slot.attachment != old) continue;
                if (auto replacement = next->find(key.first, key.second)) slot.setAttachment(replacement);
            }
        } else {
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                const std::string& name = slots_[i].data->attachment;
                if (name.empty()) continue;
                if (auto found = next->find(static_cast<int>(i), name)) slots_[i].setAttachment(found);
            }
        }
    }
    // A null skin skips the block above: slots keep their attachments, and only later lookups fall
    // back to the default skin.
    skin_ = std::move(next);
}

void Skeleton::setSkin(const std::string& name) {
    auto found = data_->findSkin(name);
    if (!found) throw SkeletonError(data_->source + ": no skin \"" + name + "\"");
    setSkin(std::shared_ptr<const Skin>(found));
}

AttachmentPtr Skeleton::attachment(int slot, const std::string& name) const {
    if (skin_) {
        if (auto found = skin_->find(slot, name)) return found;
    }
    if (auto fallback = data_->defaultSkin()) return fallback->find(slot, name);
    return nullptr;
}

void Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int index = data_->findSlot(slotName);
    if (index < 0) throw SkeletonError(data_->source + ": no slot \"" + slotName + "\"");
    if (attachmentName.empty()) {
        slots_[index].setAttachment(nullptr);
        return;
    }
    // Looked up before the slot is touched, so a failed call leaves it unchanged.
    auto found = attachment(index, attachmentName);
    if (!found) {
        throw SkeletonError(data_->source + ": no attachment \"" + attachmentName + "\" for slot \"" + slotName + "\"");
    }
    slots_[index].setAttachment(std::move(found));
}

}  // namespace plat::skel
