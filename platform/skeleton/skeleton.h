#pragma once
// A posable skeleton made from shared skeleton data: bones with their local
// and world transforms, slots with colour, attachment and mesh deform, IK
// constraints, the draw order, a skin, a tint and the mirrored state.
// Coordinates are the export's own: y points up.

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace plat::skel {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose.
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    bool flipX = false, flipY = false;
    double rotationIK = 0;  // rotation after IK; what the world transform uses

    // World transform: a matrix [a b; c d] and the origin.
    double a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    double worldRotation = 0, worldScaleX = 1, worldScaleY = 1;
    bool worldFlipX = false, worldFlipY = false;

    void setToSetupPose();
    // Bone space to world and back.
    void localToWorld(double lx, double ly, double& wx, double& wy) const;
    void worldToLocal(double wx, double wy, double& lx, double& ly) const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color color;
    AttachmentPtr attachment;
    // Mesh deform set by deform timelines; empty for none. Absolute vertex
    // positions for a mesh, offsets of the weighted positions for a skinned mesh.
    std::vector<double> deform;

    void setAttachment(AttachmentPtr next);
};

struct IkConstraint {
    const IkData* data = nullptr;
    double mix = 1;
    int bendDirection = 1;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<SkeletonData> data);

    const std::shared_ptr<SkeletonData>& data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<IkConstraint>& iks() { return iks_; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // Throws SkeletonError for a name the data lacks.
    Bone& bone(const std::string& name);
    Slot& slot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Poses every bone from its local transform, applying the IK constraints.
    void updateWorldTransform();

    const std::shared_ptr<const Skin>& skin() const { return skin_; }
    // Switches skins. Slots showing an attachment of the old skin take the new
    // skin's attachment of the same name; without an old skin, slots take the
    // new skin's attachment of their setup attachment name.
    void setSkin(std::shared_ptr<const Skin> skin);
    // By name; nothing clears the skin. Throws SkeletonError for a name the data lacks.
    void setSkin(const std::string& name);
    // From the current skin, else the default skin; null when neither has it.
    AttachmentPtr attachment(int slot, const std::string& name) const;
    // Shows the named attachment in the slot; an empty name clears it.
    void setAttachment(const std::string& slotName, const std::string& attachmentName);

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool on) { flipX_ = on; }
    void setFlipY(bool on) { flipY_ = on; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }

private:
    void updateBoneWorld(Bone& bone) const;
    void applyIk(const IkConstraint& ik);
    void applyIkOneBone(Bone& bone, double targetX, double targetY, double mix);
    void applyIkTwoBones(Bone& parent, Bone& child, double targetX, double targetY, int bend, double mix);
    // Target in the space the bone's local transform lives in.
    void toParentSpace(const Bone& bone, double wx, double wy, double& px, double& py) const;

    std::shared_ptr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<IkConstraint> iks_;
    std::vector<int> drawOrder_;
    std::shared_ptr<const Skin> skin_;
    Color color_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace plat::skel
