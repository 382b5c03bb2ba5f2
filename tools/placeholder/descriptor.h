#pragma once
// A sheet descriptor (assets/imageAtlases/<name>.json) as the atlas pass needs it.

#include <filesystem>
#include <string>
#include <vector>

namespace ov::placeholder {

struct FrameRect {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct SheetDescriptor {
    std::string name;  // the file's stem: "village", "village_eng"
    std::string image;  // the sheet PNG below the documents directory
    int width = 0, height = 0;
    std::vector<FrameRect> frames;
};

// The PNG a descriptor without an "image" field paints: "images/<name>.png",
// the "_eng" suffix dropped (English art lives under the same paths).
std::string defaultSheetImage(const std::string& descriptorName);

// Reads and checks a descriptor: positive sheet size, named frames of
// positive size lying inside the sheet. Raises a ToolError naming the file.
SheetDescriptor readDescriptor(const std::filesystem::path& file);

}  // namespace ov::placeholder
