#pragma once
// Skeleton data as read from a 2.1-generation export file: the setup pose of
// bones, slots and IK constraints, the skins with their attachments, event
// definitions and animations. Stateless and shared by every skeleton made
// from it; only the list of skins may grow (merged skins are added to it).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/error.h"
#include "platform/display/node.h"

namespace plat::skel {

class Animation;

// A bad skeleton file, or a name the file does not have.
class SkeletonError : public ScriptError {
public:
    using ScriptError::ScriptError;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, always before this bone
    double length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    bool inheritScale = true, inheritRotation = true;
    bool flipX = false, flipY = false;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment;  // setup attachment; empty for none
    BlendMode blend = BlendMode::Normal;
};

struct IkData {
    std::string name;
    std::vector<int> bones;  // one bone, or a parent and its child
    int target = 0;
    double mix = 1;
    int bendDirection = 1;  // +1 bends counter-clockwise, -1 clockwise
};

struct EventData {
    std::string name;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

enum class AttachmentType { Region, Mesh, SkinnedMesh, BoundingBox };

// One attachment. Which fields matter depends on the type; every length is
// already multiplied by the load scale.
struct Attachment {
    AttachmentType type = AttachmentType::Region;
    std::string name;
    std::string path;  // image name the game resolves; the name unless given
    Color color;

    // Region: placement of the image in bone space.
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    double width = 0, height = 0;

    // Mesh and bounding box: x, y pairs in bone space. Skinned mesh: per
    // vertex a bone count, then that many (bone index, x, y, weight) entries,
    // unpacked into `weightBones` and `weights` (x, y, weight triples).
    std::vector<double> vertices;
    std::vector<int> weightBones;
    std::vector<double> weights;
    std::vector<double> uvs;  // 0..1 within the attachment's image, v down
    std::vector<int> triangles;
    int hullLength = 0;

    int vertexCount() const;
    // Size of a deform key: one x, y pair per vertex, or per weight entry.
    std::size_t deformLength() const;
    bool drawable() const { return type != AttachmentType::BoundingBox; }
};

using AttachmentPtr = std::shared_ptr<const Attachment>;

// Attachments keyed by slot and attachment name.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void add(int slot, const std::string& attachmentName, AttachmentPtr attachment);
    // Adds every attachment of `other`, replacing any with the same key.
    void addAll(const Skin& other);
    AttachmentPtr find(int slot, const std::string& attachmentName) const;
    const std::map<std::pair<int, std::string>, AttachmentPtr>& entries() const { return entries_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, AttachmentPtr> entries_;
};

class SkeletonData {
public:
    SkeletonData();
    ~SkeletonData();

    std::string source;  // file name, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<IkData> iks;
    std::map<std::string, EventData> events;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findIk(const std::string& name) const;

    const std::vector<std::shared_ptr<Skin>>& skins() const { return skins_; }
    std::shared_ptr<Skin> findSkin(const std::string& name) const;
    std::shared_ptr<Skin> defaultSkin() const { return findSkin("default"); }
    void addSkin(std::shared_ptr<Skin> skin);
    // Removes every skin of that name; false when there was none.
    bool removeSkin(const std::string& name);

    const Animation* findAnimation(const std::string& name) const;
    void addAnimation(std::unique_ptr<Animation> animation);
    std::vector<std::string> animationNames() const;

private:
    std::vector<std::shared_ptr<Skin>> skins_;
    std::map<std::string, std::unique_ptr<Animation>> animations_;
};

}  // namespace plat::skel
