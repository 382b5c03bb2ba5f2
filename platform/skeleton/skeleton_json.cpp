/*
 * Turns the JSON text of a skeleton export into a SkeletonData, checking it along the way.
 * parseSkeleton parses the text and hands the root to one SkeletonReader, which fills the data
 * section by section; later sections resolve names to indices in what earlier ones stored. Lengths
 * and positions are multiplied by the load scale as they are read, so the stored data needs no
 * further scaling. A fault throws SkeletonError with the source and the place, and the partly
 * filled data is never returned.
 */
#include "platform/skeleton/skeleton_json.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/json/json_util.h"
#include "platform/skeleton/animation.h"

namespace plat::skel {

namespace {

// One pass over the export's JSON; `where` strings name the place of a fault.
class SkeletonReader {
public:
    SkeletonReader(SkeletonData& data, double scale) : data_(data), scale_(scale) {}

    void read(const Json& root) {
        if (!root.is_object()) fail("the file", "is not a JSON object");
        // The order matters: IK constraints and slots look up bones, skins look up slots and check
        // bone indices, and animations refer to bones, slots, IK constraints, skins and events. A
        // section read too early would reject valid names as unknown.
        readBones(root);
        readIks(root);
        readSlots(root);
        readSkins(root);
        readEvents(root);
        readAnimations(root);
    }

private:
    // Marked noreturn so that functions such as blendMode and curve may end in a call to it
    // without returning a value.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw SkeletonError("skeleton " + data_.source + ": " + where + " " + what);
    }

    // Looks up an optional field. Absent and null both give a null pointer, which the typed
    // readers below turn into their fallback, while a value of the wrong type is a fault and never
    // falls back.
    const Json* member(const Json& object, const char* key, Json::value_t type, const std::string& where) const {
        const Json* value = field(object, key);
        if (!value || value->is_null()) return nullptr;
        // number_float stands for a number of either kind here, because JSON such as 1 is parsed
        // as an integer and would not equal the float type.
        bool matches = type == Json::value_t::number_float ? value->is_number() : value->type() == type;
        if (!matches) fail(where, std::string("has a field \"") + key + "\" of the wrong type");
        return value;
    }
    const Json& list(const Json& object, const char* key, const std::string& where) const {
        // Static because a reference to it is returned and must outlive the call; callers loop
        // over it directly, so a missing list simply means no iterations.
        static const Json empty = Json::array();
        const Json* value = member(object, key, Json::value_t::array, where);
        return value ? *value : empty;
    }
    const Json& table(const Json& object, const char* key, const std::string& where) const {
        static const Json empty = Json::object();
        const Json* value = member(object, key, Json::value_t::object, where);
        return value ? *value : empty;
    }
    void needObject(const Json& value, const std::string& where) const {
        if (!value.is_object()) fail(where, "is not a JSON object");
    }
    double number(const Json& object, const char* key, double fallback, const std::string& where) const {
        const Json* value = member(object, key, Json::value_t::number_float, where);
        return value ? value->get<double>() : fallback;
    }
    bool boolean(const Json& object, const char* key, bool fallback, const std::string& where) const {
        const Json* value = member(object, key, Json::value_t::boolean, where);
        return value ? value->get<bool>() : fallback;
    }
    std::string text(const Json& object, const char* key, const std::string& fallback, const std::string& where) const {
        const Json* value = member(object, key, Json::value_t::string, where);
        return value ? value->get<std::string>() : fallback;
    }
    std::string requiredText(const Json& object, const char* key, const std::string& where) const {
        std::string value = text(object, key, "", where);
        // A field that is absent, null or an empty string fails alike, since text falls back to
        // the empty string.
        if (value.empty()) fail(where, std::string("has no \"") + key + "\"");
        return value;
    }
    std::vector<double> numbers(const Json& object, const char* key, const std::string& where) const {
        std::vector<double> values;
        for (const auto& item : list(object, key, where)) {
            if (!item.is_number()) fail(where, std::string("has a non-number in \"") + key + "\"");
            values.push_back(item.get<double>());
        }
        return values;
    }

    // A whole number that fits an int; anything else is a fault of the file.
    int whole(double value, const std::string& where) const {
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too. The range is checked before the cast because converting a double that does
        // not fit an int is undefined. 3.0 passes, while 3.5 and 2e9 fail.
        if (!(value >= -1e9 && value <= 1e9) || value != std::floor(value))
            fail(where, "has a number that is not a whole number");
        return static_cast<int>(value);
    }
    int wholeNumber(const Json& object, const char* key, int fallback, const std::string& where) const {
        return whole(number(object, key, fallback, where), where);
    }

    // "RRGGBBAA" (or "RRGGBB") hexadecimal.
    Color color(const Json& object, const char* key, const std::string& where) const {
        std::string hex = text(object, key, "ffffffff", where);
        // Six digits mean full opacity. A missing field has already become opaque white through
        // the fallback above.
        if (hex.size() == 6) hex += "ff";
        // Checking length and digits first means that std::stoi below gets two hexadecimal digits
        // for each channel and cannot throw its own exception in place of a SkeletonError.
        if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            fail(where, "has a colour that is not RRGGBBAA: \"" + hex + "\"");
        }
        // Channel i takes the two digits at i * 2 and maps 0..255 to 0..1: in "ff8000ff" channel 1
        // reads "80", which is 128 / 255, about 0.502.
        auto channel = [&](int i) { return std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f; };
        return Color{channel(0), channel(1), channel(2), channel(3)};
    }

    // Turns the -1 of a failed lookup into an error, so indices stored through this function
    // always refer to an existing bone. slotIndex does the same for slots.
    int boneIndex(const std::string& name, const std::string& where) const {
        int index = data_.findBone(name);
        if (index < 0) fail(where, "names an unknown bone \"" + name + "\"");
        return index;
    }
    int slotIndex(const std::string& name, const std::string& where) const {
        int index = data_.findSlot(name);
        if (index < 0) fail(where, "names an unknown slot \"" + name + "\"");
        return index;
    }

    void readBones(const Json& root) {
        for (const auto& item : list(root, "bones", "\"bones\"")) {
            needObject(item, "a bone");
            BoneData bone;
            bone.name = requiredText(item, "name", "a bone");
            std::string where = "bone \"" + bone.name + "\"";
            // Names must be unique because lookups return the first match, which would leave a
            // second bone of the same name unreachable by name.
            if (data_.findBone(bone.name) >= 0) fail(where, "is defined twice");
            // This bone is not in data_.bones yet, so naming itself or a later bone as parent
            // fails as unknown. That keeps the parent index below the bone's own index and rules
            // out cycles.
            std::string parent = text(item, "parent", "", where);
            // Parents come first in the export, so bones can be posed in order.
            if (!parent.empty()) bone.parent = boneIndex(parent, where);
            // Length and position carry the load scale; rotation and the scale factors below are
            // independent of units and stay as given.
            bone.length = number(item, "length", 0, where) * scale_;
            bone.x = number(item, "x", 0, where) * scale_;
            bone.y = number(item, "y", 0, where) * scale_;
            bone.rotation = number(item, "rotation", 0, where);
            bone.scaleX = number(item, "scaleX", 1, where);
            bone.scaleY = number(item, "scaleY", 1, where);
            bone.inheritScale = boolean(item, "inheritScale", true, where);
            bone.inheritRotation = boolean(item, "inheritRotation", true, where);
            bone.flipX = boolean(item, "flipX", false, where);
            bone.flipY = boolean(item, "flipY", false, where);
            data_.bones.push_back(std::move(bone));
        }
        if (data_.bones.empty()) fail("the file", "has no bones");
    }

    void readIks(const Json& root) {
        for (const auto& item : list(root, "ik", "\"ik\"")) {
            needObject(item, "an IK constraint");
            IkData ik;
            ik.name = requiredText(item, "name", "an IK constraint");
            std::string where = "IK constraint \"" + ik.name + "\"";
            for (const auto& name : list(item, "bones", where)) {
                if (!name.is_string()) fail(where, "has a bone that is not a name");
                ik.bones.push_back(boneIndex(name.get<std::string>(), where));
            }
            if (ik.bones.empty() || ik.bones.size() > 2) fail(where, "needs one or two bones");
            // Only a direct parent and child, listed in that order, are accepted; a bone and its
            // grandchild fail. Both indices come from boneIndex, so they are in range here.
            if (ik.bones.size() == 2 && data_.bones[ik.bones[1]].parent != ik.bones[0]) {
                fail(where, "has a second bone that is not the child of the first");
            }
            ik.target = boneIndex(requiredText(item, "target", where), where);
            ik.mix = number(item, "mix", 1, where);
            ik.bendDirection = boolean(item, "bendPositive", true, where) ? 1 : -1;
            data_.iks.push_back(std::move(ik));
        }
    }

    BlendMode blendMode(const Json& item, const std::string& where) const {
        std::string blend = text(item, "blend", "", where);
        // The "additive" flag is consulted only when "blend" is absent or empty; otherwise the
        // named mode wins and the flag is ignored.
        if (blend.empty()) return boolean(item, "additive", false, where) ? BlendMode::Add : BlendMode::Normal;
        if (blend == "normal") return BlendMode::Normal;
        if (blend == "additive") return BlendMode::Add;
        if (blend == "multiply") return BlendMode::Multiply;
        if (blend == "screen") return BlendMode::Screen;
        fail(where, "has an unknown blend \"" + blend + "\"");
    }

    void readSlots(const Json& root) {
        for (const auto& item : list(root, "slots", "\"slots\"")) {
            needObject(item, "a slot");
            SlotData slot;
            slot.name = requiredText(item, "name", "a slot");
            std::string where = "slot \"" + slot.name + "\"";
            if (data_.findSlot(slot.name) >= 0) fail(where, "is defined twice");
            slot.bone = boneIndex(requiredText(item, "bone", where), where);
            slot.color = color(item, "color", where);
            // The name is stored unchecked, because the skins that hold the attachments are read
            // after the slots.
            slot.attachment = text(item, "attachment", "", where);
            slot.blend = blendMode(item, where);
            // The position in this vector becomes the slot's index, which skins, slot timelines
            // and drawOrder all use, and it is also the setup draw order.
            data_.slots.push_back(std::move(slot));
        }
    }

    // Image names are looked up by the game in its own folders.
    void checkImageName(const std::string& name, const std::string& where) const {
        // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
        bool bad = name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                   name.find("..") != std::string::npos;
        if (bad) fail(where, "has an image name that is not a bare name: \"" + name + "\"");
    }

    // Takes its argument by value, so it changes and returns its own copy and the caller's list
    // stays as it was.
    std::vector<double> scaled(std::vector<double> values) const {
        for (auto& v : values) v *= scale_;
        return values;
    }

    // Reads the part that plain and skinned meshes share. The uvs fix the number of vertices, and
    // both callers afterwards hold their vertex data against it.
    void readMeshShape(Attachment& attachment, const Json& item, const std::string& where) const {
        attachment.uvs = numbers(item, "uvs", where);
        for (double index : numbers(item, "triangles", where)) attachment.triangles.push_back(whole(index, where));
        attachment.hullLength = wholeNumber(item, "hull", 0, where);
        // A mesh without a size gets 0 here, whereas a region falls back to 32 before scaling.
        attachment.width = number(item, "width", 0, where) * scale_;
        attachment.height = number(item, "height", 0, where) * scale_;
        if (attachment.uvs.size() % 2 != 0) fail(where, "has an odd number of uvs");
        int count = static_cast<int>(attachment.uvs.size() / 2);
        if (attachment.triangles.size() % 3 != 0) fail(where, "has a triangle list that is not in threes");
        for (int index : attachment.triangles) {
            // Corners are vertex numbers counted from 0: with 8 uv values there are 4 vertices, so
            // 0 to 3 are valid and 4 fails.
            if (index < 0 || index >= count) fail(where, "has a triangle corner outside its vertices");
        }
    }

    // Unpacks the mixed list into bone indices and weight triples. For one vertex at scale 1, the
    // list 2, 0, 5, 6, 0.75, 1, 7, 8, 0.25 gives weightBones 2, 0, 1 and weights 5, 6, 0.75, 7, 8,
    // 0.25, while `at` moves from 0 to 1, 5 and 9.
    void readWeights(Attachment& attachment, const Json& item, const std::string& where) const {
        std::vector<double> raw = numbers(item, "vertices", where);
        // Relies on the caller having set the type to SkinnedMesh and read the uvs; with another
        // type vertexCount would count `vertices`, which is empty here.
        int vertices = attachment.vertexCount();
        std::size_t at = 0;
        for (int v = 0; v < vertices; ++v) {
            if (at >= raw.size()) fail(where, "has fewer weighted vertices than uvs");
            int count = whole(raw[at++], where);
            if (count <= 0 || at + count * 4 > raw.size()) fail(where, "has a broken weight list");
            // The count is stored ahead of its bone indices, so a reader of weightBones can tell
            // where the next vertex starts.
            attachment.weightBones.push_back(count);
            for (int k = 0; k < count; ++k) {
                int bone = whole(raw[at], where);
                if (bone < 0 || bone >= static_cast<int>(data_.bones.size())) {
                    fail(where, "weighs a vertex to a bone that does not exist");
                }
                attachment.weightBones.push_back(bone);
                attachment.weights.push_back(raw[at + 1] * scale_);
                attachment.weights.push_back(raw[at + 2] * scale_);
                // The weight is a share, not a length, so it is not scaled like the x and y before
                // it.
                attachment.weights.push_back(raw[at + 3]);
                at += 4;
            }
        }
        // Values left over after the last uv's vertex mean that the two lists disagree about the
        // number of vertices.
        if (at != raw.size()) fail(where, "has more weighted vertices than uvs");
    }

    AttachmentPtr readAttachment(const std::string& key, const Json& item, const std::string& where) const {
        needObject(item, where);
        auto attachment = std::make_shared<Attachment>();
        // The names default in a chain: name falls back to the skin key and path falls back to
        // name. The skin still files the attachment under the key, so a different name does not
        // change how it is found.
        attachment->name = text(item, "name", key, where);
        attachment->path = text(item, "path", attachment->name, where);
        attachment->color = color(item, "color", where);
        std::string type = text(item, "type", "region", where);
        if (type == "region") {
            attachment->type = AttachmentType::Region;
            attachment->x = number(item, "x", 0, where) * scale_;
            attachment->y = number(item, "y", 0, where) * scale_;
            attachment->rotation = number(item, "rotation", 0, where);
            attachment->scaleX = number(item, "scaleX", 1, where);
            attachment->scaleY = number(item, "scaleY", 1, where);
            attachment->width = number(item, "width", 32, where) * scale_;
            attachment->height = number(item, "height", 32, where) * scale_;
        } else if (type == "mesh") {
            attachment->type = AttachmentType::Mesh;
            readMeshShape(*attachment, item, where);
            attachment->vertices = scaled(numbers(item, "vertices", where));
            // Both lists hold two numbers per vertex, so their sizes must be equal: 8 uv values
            // need 8 coordinates. Since the uv count is known to be even, this makes the vertex
            // count even too.
            if (attachment->vertices.size() != attachment->uvs.size())
                fail(where, "has vertices that do not match its uvs");
        } else if (type == "skinnedmesh" || type == "weightedmesh") {
            attachment->type = AttachmentType::SkinnedMesh;
            readMeshShape(*attachment, item, where);
            readWeights(*attachment, item, where);
        } else if (type == "boundingbox") {
            attachment->type = AttachmentType::BoundingBox;
            attachment->vertices = scaled(numbers(item, "vertices", where));
            if (attachment->vertices.size() % 2 != 0) fail(where, "has an odd number of vertex coordinates");
        } else {
            fail(where, "has an unknown type \"" + type + "\"");
        }
        // A bounding box draws no image, so its path is left unchecked.
        if (attachment->drawable()) checkImageName(attachment->path, where);
        return attachment;
    }

    void readSkins(const Json& root) {
        for (const auto& [skinName, slots] : table(root, "skins", "\"skins\"").items()) {
            std::string where = "skin \"" + skinName + "\"";
            needObject(slots, where);
            auto skin = std::make_shared<Skin>(skinName);
            for (const auto& [slotName, attachments] : slots.items()) {
                int slot = slotIndex(slotName, where);
                needObject(attachments, where + " slot \"" + slotName + "\"");
                for (const auto& [key, item] : attachments.items()) {
                    std::string place = "attachment \"" + key + "\" of " + where + " slot \"" + slotName + "\"";
                    // Filed under the slot index and the key. The deform timelines later look up
                    // their mesh by this same pair.
                    skin->add(slot, key, readAttachment(key, item, place));
                }
            }
            // Added once complete, and before the animations are read, since readDeformTimelines
            // finds its meshes through the stored skins.
            data_.addSkin(std::move(skin));
        }
    }

    void readEvents(const Json& root) {
        for (const auto& [name, item] : table(root, "events", "\"events\"").items()) {
            std::string where = "event \"" + name + "\"";
            needObject(item, where);
            EventData event;
            event.name = name;
            // These values serve as defaults: an event key in an animation overrides only the
            // fields it gives itself.
            event.intValue = wholeNumber(item, "int", 0, where);
            event.floatValue = number(item, "float", 0, where);
            event.stringValue = text(item, "string", "", where);
            data_.events[name] = std::move(event);
        }
    }

    Curve curve(const Json& key, const std::string& where) const {
        // Uses field instead of member because a curve may be a string or an array, which a check
        // for a single type cannot express. Absent or null means linear.
        const Json* value = field(key, "curve");
        if (!value || value->is_null()) return Curve::linear();
        if (value->is_string() && value->get<std::string>() == "stepped") return Curve::stepped();
        if (value->is_array() && value->size() == 4 &&
            std::all_of(value->begin(), value->end(), [](const Json& v) { return v.is_number(); })) {
            return Curve::bezier((*value)[0], (*value)[1], (*value)[2], (*value)[3]);
        }
        fail(where, "has a curve that is neither \"stepped\" nor four numbers");
    }

    // Keys of one timeline, in time order.
    template <typename Fn>
    void eachKey(const Json& keys, const std::string& where, Fn&& fn) const {
        if (!keys.is_array()) fail(where, "is not a list of keys");
        // Starts below zero so that a first key at time 0 is accepted. Times may repeat but not go
        // back: 0, 0.5, 0.5 passes and 0.5, 0.2 fails.
        double previous = -1;
        for (const auto& key : keys) {
            needObject(key, where);
            double time = number(key, "time", 0, where);
            if (time < 0 || time < previous) fail(where, "has keys out of time order");
            previous = time;
            // Runs while eachKey is still looping, so the callers' lambdas may capture their local
            // timeline and place by reference.
            fn(key, time);
        }
    }

    void readBoneTimelines(Animation& animation, const Json& bones, const std::string& where) const {
        for (const auto& [boneName, timelines] : bones.items()) {
            int bone = boneIndex(boneName, where);
            needObject(timelines, where);
            for (const auto& [kind, keys] : timelines.items()) {
                std::string place = where + " bone \"" + boneName + "\" " + kind;
                // Flip keys hold a boolean and no curve, in a field named after the axis: "x" for
                // flipX and "y" for flipY. They therefore take a separate path from the numeric
                // timelines.
                if (kind == "flipX" || kind == "flipY") {
                    auto timeline = std::make_unique<FlipTimeline>(bone, kind == "flipX");
                    const char* axis = kind == "flipX" ? "x" : "y";
                    eachKey(keys, place, [&](const Json& key, double time) {
                        timeline->add(time, boolean(key, axis, false, place));
                    });
                    // Moved only after eachKey has finished, because the lambda adds its keys
                    // through this same pointer. The other timelines follow the same order.
                    animation.add(std::move(timeline));
                    continue;
                }
                // Needs no starting value: each known kind assigns it, and for the rest fail
                // throws before it is read.
                BoneProperty property;
                if (kind == "rotate") property = BoneProperty::Rotate;
                else if (kind == "translate") property = BoneProperty::Translate;
                else if (kind == "scale") property = BoneProperty::Scale;
                else fail(place, "is not a known bone timeline");
                auto timeline = std::make_unique<BoneTimeline>(bone, property);
                eachKey(keys, place, [&](const Json& key, double time) {
                    // Starts as zeros, so the unused second value of a rotate key is 0.
                    std::array<double, 2> value{};
                    if (property == BoneProperty::Rotate) {
                        value[0] = number(key, "angle", 0, place);
                    } else {
                        // Only translation is a length. At load scale 0.5 an x of 10 is stored as
                        // 5, while a scale key of 2 stays 2. A scale key without y gets 1, which
                        // leaves that axis unchanged, where a translation gets 0.
                        double unit = property == BoneProperty::Translate ? scale_ : 1;
                        double fallback = property == BoneProperty::Scale ? 1 : 0;
                        value[0] = number(key, "x", fallback, place) * unit;
                        value[1] = number(key, "y", fallback, place) * unit;
                    }
                    timeline->keys().add(time, value, curve(key, place));
                });
                animation.add(std::move(timeline));
            }
        }
    }

    void readSlotTimelines(Animation& animation, const Json& slots, const std::string& where) const {
        for (const auto& [slotName, timelines] : slots.items()) {
            int slot = slotIndex(slotName, where);
            needObject(timelines, where);
            for (const auto& [kind, keys] : timelines.items()) {
                std::string place = where + " slot \"" + slotName + "\" " + kind;
                if (kind == "attachment") {
                    // A null or absent name becomes the empty string, the same value that SlotData
                    // uses for no attachment.
                    auto timeline = std::make_unique<AttachmentTimeline>(slot);
                    eachKey(keys, place,
                            [&](const Json& key, double time) { timeline->add(time, text(key, "name", "", place)); });
                    animation.add(std::move(timeline));
                } else if (kind == "color") {
                    auto timeline = std::make_unique<ColorTimeline>(slot);
                    eachKey(keys, place, [&](const Json& key, double time) {
                        Color c = color(key, "color", place);
                        timeline->keys().add(time, {c.r, c.g, c.b, c.a}, curve(key, place));
                    });
                    animation.add(std::move(timeline));
                } else {
                    fail(place, "is not a known slot timeline");
                }
            }
        }
    }

    void readIkTimelines(Animation& animation, const Json& iks, const std::string& where) const {
        for (const auto& [ikName, keys] : iks.items()) {
            std::string place = where + " IK \"" + ikName + "\"";
            int ik = data_.findIk(ikName);
            if (ik < 0) fail(place, "names an unknown IK constraint");
            auto timeline = std::make_unique<IkTimeline>(ik);
            eachKey(keys, place, [&](const Json& key, double time) {
                // The direction is kept as +1 or -1 in a double so that it can share one key value
                // with the mix.
                double bend = boolean(key, "bendPositive", true, place) ? 1 : -1;
                timeline->keys().add(time, {number(key, "mix", 1, place), bend}, curve(key, place));
            });
            animation.add(std::move(timeline));
        }
    }

    // A deform key as the full vertex list: the listed values from `offset`
    // on, zero elsewhere; a plain mesh's keys are added to its setup vertices.
    std::vector<double> deformKey(const Attachment& mesh, const Json& key, const std::string& where) const {
        // Plain meshes end up with absolute positions, skinned meshes with offsets only. Take a
        // plain mesh 0, 0, 10, 0, 10, 10 and a key with offset 2 and values 1, 2 at scale 1: the
        // padded list 0, 0, 1, 2, 0, 0 becomes 0, 0, 11, 2, 10, 10.
        bool plain = mesh.type == AttachmentType::Mesh;
        std::size_t length = mesh.deformLength();
        const Json* given = field(key, "vertices");
        // A key without vertices means the undeformed shape: the setup positions for a plain mesh,
        // zero offsets for a skinned one.
        if (!given) return plain ? mesh.vertices : std::vector<double>(length, 0);
        std::vector<double> values = scaled(numbers(key, "vertices", where));
        int offset = wholeNumber(key, "offset", 0, where);
        // The negative test comes first because the sum is unsigned and would wrap. With length 8,
        // offset 6 leaves room for two values and a third fails. The copy below depends on this
        // check.
        if (offset < 0 || offset + values.size() > length) fail(where, "has more deform values than its mesh");
        std::vector<double> vertices(length, 0);
        std::copy(values.begin(), values.end(), vertices.begin() + static_cast<std::ptrdiff_t>(offset));
        if (plain) {
            for (std::size_t i = 0; i < length; ++i) vertices[i] += mesh.vertices[i];
        }
        return vertices;
    }

    void readDeformTimelines(Animation& animation, const Json& skins, const std::string& where) const {
        for (const auto& [skinName, slots] : skins.items()) {
            auto skin = data_.findSkin(skinName);
            if (!skin) fail(where, "deforms meshes of an unknown skin \"" + skinName + "\"");
            needObject(slots, where);
            for (const auto& [slotName, meshes] : slots.items()) {
                int slot = slotIndex(slotName, where);
                needObject(meshes, where);
                for (const auto& [meshName, keys] : meshes.items()) {
                    std::string place = where + " deform of \"" + meshName + "\" in slot \"" + slotName + "\"";
                    // Found by the skin key, not by the attachment's own name. Regions and
                    // bounding boxes are refused next, as this timeline deforms meshes only.
                    auto mesh = skin->find(slot, meshName);
                    if (!mesh || (mesh->type != AttachmentType::Mesh && mesh->type != AttachmentType::SkinnedMesh)) {
                        fail(place, "names no mesh of skin \"" + skinName + "\"");
                    }
                    auto timeline = std::make_unique<DeformTimeline>(slot, mesh);
                    eachKey(keys, place, [&](const Json& key, double time) {
                        timeline->add(time, deformKey(*mesh, key, place), curve(key, place));
                    });
                    animation.add(std::move(timeline));
                }
            }
        }
    }

    // Offsets move named slots from their setup place; the others keep their
    // order in the places left.
    std::vector<int> drawOrder(const Json& key, const std::string& where) const {
        const Json& offsets = list(key, "offsets", where);
        // An empty result stands for a key that moves no slot; the full list is built only when
        // there are offsets.
        if (offsets.empty()) return {};
        int count = static_cast<int>(data_.slots.size());
        // Indexed by place and holding slot indices, with -1 for a place still free. With four
        // slots and slot 0 moved by +2, order[2] becomes 0, unchanged holds 1, 2, 3, and the
        // result is 1, 2, 0, 3.
        std::vector<int> order(count, -1);
        std::vector<int> unchanged;
        // The next slot in setup order that has not been dealt with. It only moves forward, so
        // each slot goes either to a moved place or to `unchanged`, never to both.
        int original = 0;
        for (const auto& entry : offsets) {
            needObject(entry, where);
            int slot = slotIndex(requiredText(entry, "slot", where), where);
            // Also catches a slot listed twice, since `original` has already passed it.
            if (slot < original) fail(where, "lists slots out of their setup order");
            while (original != slot) unchanged.push_back(original++);
            int place = original + wholeNumber(entry, "offset", 0, where);
            // The range is tested before order[place] is read; a place already taken by another
            // moved slot is refused too.
            if (place < 0 || place >= count || order[place] != -1) fail(where, "moves a slot outside the draw order");
            order[place] = original++;
        }
        while (original < count) unchanged.push_back(original++);
        // Fills from the end, taking the last unchanged slot first, which preserves their order.
        // There are exactly as many free places as unchanged slots, so back() is never called on
        // an empty list.
        for (int i = count - 1; i >= 0; --i) {
            if (order[i] == -1) {
                order[i] = unchanged.back();
                unchanged.pop_back();
            }
        }
        return order;
    }

    void readAnimations(const Json& root) {
        for (const auto& [name, item] : table(root, "animations", "\"animations\"").items()) {
            std::string where = "animation \"" + name + "\"";
            needObject(item, where);
            auto animation = std::make_unique<Animation>(name);
            readBoneTimelines(*animation, table(item, "bones", where), where);
            readSlotTimelines(*animation, table(item, "slots", where), where);
            readIkTimelines(*animation, table(item, "ik", where), where);
            readDeformTimelines(*animation, table(item, "ffd", where), where);
            // Both spellings are accepted, and each one present produces its own timeline.
            for (const char* key : {"drawOrder", "draworder"}) {
                const Json* keys = field(item, key);
                if (!keys) continue;
                auto timeline = std::make_unique<DrawOrderTimeline>();
                std::string place = where + " draw order";
                eachKey(*keys, place, [&](const Json& k, double time) { timeline->add(time, drawOrder(k, place)); });
                animation->add(std::move(timeline));
            }
            if (const Json* keys = field(item, "events")) {
                auto timeline = std::make_unique<EventTimeline>();
                std::string place = where + " events";
                eachKey(*keys, place, [&](const Json& key, double time) {
                    std::string eventName = requiredText(key, "name", place);
                    auto found = data_.events.find(eventName);
                    if (found == data_.events.end()) fail(place, "names an unknown event \"" + eventName + "\"");
                    Event event;
                    // Points at the definition inside data_.events. Adding entries to a std::map
                    // does not move existing ones, but removing this entry would leave the pointer
                    // dangling.
                    event.data = &found->second;
                    event.time = time;
                    // The definition supplies what the key omits: with an int of 3 defined, a key
                    // without "int" stores 3 and a key with 5 stores 5.
                    event.intValue = wholeNumber(key, "int", found->second.intValue, place);
                    event.floatValue = number(key, "float", found->second.floatValue, place);
                    event.stringValue = text(key, "string", found->second.stringValue, place);
                    timeline->add(std::move(event));
                });
                animation->add(std::move(timeline));
            }
            data_.addAnimation(std::move(animation));
        }
    }

    SkeletonData& data_;
    double scale_;
};

}  // namespace

std::shared_ptr<SkeletonData> parseSkeleton(const std::string& jsonText, double scale, const std::string& source) {
    auto data = std::make_shared<SkeletonData>();
    // Set before reading starts, because fail puts it into its messages.
    data->source = source;
    auto root = parseJson(jsonText);
    // Syntax errors are reported here without a place, as the reader that tracks places has not
    // started yet.
    if (!root) throw SkeletonError("skeleton " + source + ": the file is not valid JSON");
    SkeletonReader(*data, scale).read(*root);
    return data;
}

std::shared_ptr<SkeletonData> loadSkeletonFile(const std::string& path, double scale) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SkeletonError("skeleton " + path + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    // The path doubles as the source name, so faults in the content name the file just as a failed
    // open does.
    return parseSkeleton(text.str(), scale, path);
}

}  // namespace plat::skel
