/*
 * Builds skeleton JSON from short descriptions and the frame sizes of a sheet. writeSkeletons
 * passes each entry to buildSkeleton, which resolves bones first, then slots and skins against
 * them, then animations. The order matters: slots are checked against the bone names, skins
 * against the slot names, and the event table is filled while the animations are built. A
 * malformed entry throws before its own file is opened.
 */
#include "tools/placeholder/passes/skeleton_pass.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/storage/file_name.h"
#include "tools/placeholder/descriptor.h"

namespace ov::placeholder {

namespace {

using plat::Json;

constexpr double kSwayDegrees = 8;
constexpr double kBobPoints = 6;
constexpr double kBoneSpacing = 24;

// The result refers into the entry, so the entry must outlive it. The type must match exactly,
// which suits the arrays and objects asked for here; numbers have several JSON types and are
// tested separately with is_number.
const Json& member(const Json& entry, const char* key, Json::value_t type, const std::string& where) {
    const Json* value = plat::field(entry, key);
    if (!value || value->type() != type) throw ToolError(where + ": \"" + key + "\" is missing or of the wrong type");
    return *value;
}

// Unlike member, this returns a copy and also refuses an empty text, since the results serve as
// names and paths.
std::string text(const Json& entry, const char* key, const std::string& where) {
    const Json* value = plat::field(entry, key);
    if (!value || !value->is_string() || value->get<std::string>().empty()) {
        throw ToolError(where + ": \"" + key + "\" must be a text");
    }
    return value->get<std::string>();
}

// The region carries the frame's own name, because the attachment it is stored under is named
// after the slot and would not tell which picture to show.
Json regionFor(const FrameRect& frame) {
    return {{"name", frame.name}, {"width", frame.width}, {"height", frame.height}};
}

// Bones turn one way and back, the root bobs; a key at the very end gives the duration.
Json animationFor(const std::vector<std::string>& bones, double duration, const Json* events, const std::string& where,
                  std::map<std::string, bool>& eventNames) {
    // The control points of a Bezier curve that starts and ends gently. It shapes the way to the
    // next key, so the last key of each timeline has none.
    Json curve = Json::array({0.25, 0, 0.75, 1});
    Json boneTimelines = Json::object();
    boneTimelines["root"] = {
        {"translate", Json::array({{{"time", 0}, {"x", 0}, {"y", 0}, {"curve", curve}},
                                   {{"time", duration / 2}, {"x", 0}, {"y", kBobPoints}, {"curve", curve}},
                                   {{"time", duration}, {"x", 0}, {"y", 0}}})}};
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // Neighbouring bones turn in opposite directions: the first, third and so on to +8
        // degrees, the others to -8. For a duration of 0.8 the keys lie at 0, 0.4 and 0.8, and the
        // equal first and last poses let the animation loop without a jump.
        double sway = i % 2 ? -kSwayDegrees : kSwayDegrees;
        boneTimelines[bones[i]] = {{"rotate", Json::array({{{"time", 0}, {"angle", 0}, {"curve", curve}},
                                                           {{"time", duration / 2}, {"angle", sway}, {"curve", curve}},
                                                           {{"time", duration}, {"angle", 0}}})}};
    }
    Json animation = {{"bones", boneTimelines}};
    if (events) {
        if (!events->is_object()) throw ToolError(where + ": \"events\" must map names to times");
        std::vector<std::pair<double, std::string>> keys;
        for (const auto& [name, time] : events->items()) {
            // Both ends count as inside, so an event may fall on time 0 or exactly on the
            // duration.
            if (!time.is_number() || time.get<double>() < 0 || time.get<double>() > duration) {
                throw ToolError(where + ": event \"" + name + "\" needs a time within the duration");
            }
            keys.emplace_back(time.get<double>(), name);
            // The map is shared by all animations of the skeleton, so an event used in several of
            // them is declared once.
            eventNames[name] = true;
        }
        // JSON objects are walked in name order, but the timeline must run in time order: {"a":
        // 0.5, "b": 0.1} becomes b, then a. Events at the same time are ordered by name.
        std::sort(keys.begin(), keys.end());
        Json list = Json::array();
        for (const auto& [time, name] : keys) list.push_back({{"time", time}, {"name", name}});
        animation["events"] = list;
    }
    return animation;
}

}  // namespace

Json buildSkeleton(const Job& job, const Json& entry) {
    std::string file = text(entry, "file", "a skeleton");
    std::string where = "skeleton " + file;
    if (!plat::safeRelativePath(file) || !file.ends_with(".json"))
        throw ToolError(where + ": not a relative .json path");
    SheetDescriptor sheet = readDescriptor(job.assetsDir / "imageAtlases" / (text(entry, "sheet", where) + ".json"));
    // Returns a copy of the first frame with that name. An unknown name throws, so a region is
    // never written without a real size.
    auto frame = [&](const std::string& name) {
        for (const auto& f : sheet.frames) {
            if (f.name == name) return f;
        }
        throw ToolError(where + ": sheet " + sheet.name + " has no frame \"" + name + "\"");
    };

    std::vector<std::string> boneNames;
    Json bones = Json::array({{{"name", "root"}}});
    for (const auto& bone : member(entry, "bones", Json::value_t::array, where)) {
        if (!bone.is_string()) throw ToolError(where + ": bone names must be texts");
        boneNames.push_back(bone.get<std::string>());
        // The name is already in the list, hence the minus one: the bones sit at x = 0, 24, 48 and
        // so on. All hang directly on the root, so turning one does not move the others.
        bones.push_back({{"name", boneNames.back()},
                         {"parent", "root"},
                         {"x", kBoneSpacing * (static_cast<double>(boneNames.size()) - 1)},
                         {"length", kBoneSpacing}});
    }

    Json slots = Json::array(), defaultSkin = Json::object();
    std::map<std::string, bool> slotNames;
    for (const auto& slot : member(entry, "slots", Json::value_t::array, where)) {
        std::string name = text(slot, "name", where), bone = text(slot, "bone", where);
        // The root is not in boneNames, as it is added by this code and not by the entry, so it is
        // allowed separately.
        if (std::find(boneNames.begin(), boneNames.end(), bone) == boneNames.end() && bone != "root") {
            throw ToolError(where + ": slot \"" + name + "\" is on an unknown bone \"" + bone + "\"");
        }
        slots.push_back({{"name", name}, {"bone", bone}, {"attachment", name}});
        // Skins map slot to attachment to region. The attachment has the slot's name here and in
        // the extra skins below, so changing the skin swaps the picture while the slot keeps
        // asking for the same attachment.
        defaultSkin[name] = {{name, regionFor(frame(text(slot, "frame", where)))}};
        slotNames[name] = true;
    }
    Json skins = {{"default", defaultSkin}};
    if (const Json* extra = plat::field(entry, "skins")) {
        if (!extra->is_object()) throw ToolError(where + ": \"skins\" must map skin names to slots");
        for (const auto& [skinName, frames] : extra->items()) {
            Json skin = Json::object();
            for (const auto& [slotName, frameName] : frames.items()) {
                // An extra skin may replace the frame of a declared slot but not add a slot. It
                // holds just the slots it names; the rest are not copied from the default skin.
                if (!slotNames.count(slotName) || !frameName.is_string()) {
                    throw ToolError(where + ": skin \"" + skinName + "\" names an unknown slot or no frame");
                }
                skin[slotName] = {{slotName, regionFor(frame(frameName.get<std::string>()))}};
            }
            skins[skinName] = skin;
        }
    }

    Json animations = Json::object();
    std::map<std::string, bool> eventNames;
    for (const auto& [name, animation] : member(entry, "animations", Json::value_t::object, where).items()) {
        std::string place = where + " animation \"" + name + "\"";
        const Json* duration = plat::field(animation, "duration");
        // Zero is refused because the start, middle and end keys would all fall on the same time.
        if (!duration || !duration->is_number() || duration->get<double>() <= 0) {
            throw ToolError(place + ": needs a positive duration");
        }
        animations[name] =
            animationFor(boneNames, duration->get<double>(), plat::field(animation, "events"), place, eventNames);
    }
    // Filled after the loop above, since the names are known only once every animation has been
    // read.
    Json events = Json::object();
    for (const auto& [name, used] : eventNames) events[name] = Json::object();

    return {{"skeleton", {{"spine", "2.1.27"}, {"hash", "placeholder"}}},
            {"bones", bones},
            {"slots", slots},
            {"skins", skins},
            {"events", events},
            {"animations", animations}};
}

void writeSkeletons(const Job& job) {
    Json data = readJson(job.dataDir / "skeletons.json");
    for (const auto& entry : member(data, "skeletons", Json::value_t::array, "skeletons.json")) {
        Json skeleton = buildSkeleton(job, entry);
        std::filesystem::path path = job.outputPath(entry["file"].get<std::string>());
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path);
        out << skeleton.dump(1) << "\n";
        // This also catches a file that could not be opened, because writing to a failed stream
        // leaves it failed.
        if (!out) throw ToolError("cannot write " + path.string());
        job.out() << "skeleton " << path.string() << "\n";
    }
}

}  // namespace ov::placeholder
