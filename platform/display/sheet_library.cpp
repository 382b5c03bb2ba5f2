/*
 * Finds a sheet's descriptor and picture by name and hands out shared ImageSheets. Both get
 * methods look in sheets_ first and build a sheet from readDescriptor only when no live one is
 * left. They differ in the picture: one resolves it through the image roots, the other takes the
 * caller's path as given.
 */
#include "platform/display/sheet_library.h"

#include "platform/app/error.h"
#include "platform/storage/json_file.h"
#include "platform/storage/regular_file.h"

namespace plat {

SheetLibrary::SheetLibrary(std::string descriptorDirectory, std::vector<std::string> imageRoots)
    : descriptorDirectory_(std::move(descriptorDirectory)),
      imageRoots_(std::move(imageRoots)) {}

std::string SheetLibrary::descriptorPath(const std::string& name) const {
    check(isBareName(name), "image sheet name \"" + name + "\" is not a bare name");
    return descriptorDirectory_ + "/" + name + ".json";
}

bool SheetLibrary::exists(const std::string& name) const {
    // The name is tested first because descriptorPath raises on a bad one, where this must answer
    // false.
    return isBareName(name) && isRegularFile(descriptorPath(name));
}

std::string SheetLibrary::imagePath(const std::string& relative) const {
    for (const auto& root : imageRoots_) {
        std::string candidate = root + "/" + relative;
        if (isRegularFile(candidate)) return candidate;
    }
    // With no match the path under the first root is returned anyway, so a missing picture shows
    // up when the texture is loaded.
    return imageRoots_.empty() ? relative : imageRoots_.front() + "/" + relative;
}

Json SheetLibrary::readDescriptor(const std::string& name) const {
    std::string path = descriptorPath(name);
    check(isRegularFile(path), "image sheet \"" + name + "\" has no descriptor at " + path);
    auto read = readJsonFile(path);
    check(read.has_value(), "image sheet \"" + name + "\": " + path + " is not valid JSON");
    return std::move(*read);
}

std::shared_ptr<ImageSheet> SheetLibrary::get(const std::string& name) {
    // Makes an empty slot for a new name. If reading the descriptor raises, the slot stays empty
    // and the next call tries again.
    auto& slot = sheets_[name];
    if (auto live = slot.lock()) return live;
    Json descriptor = readDescriptor(name);
    std::string image = "images/" + name + ".png";
    if (auto it = descriptor.find("image"); it != descriptor.end()) {
        check(it->is_string() && isSafeRelativePath(it->get<std::string>()),
              "image sheet \"" + name + "\": \"image\" must be a relative path inside the image folder");
        image = it->get<std::string>();
    }
    auto sheet = ImageSheet::fromDescriptor(descriptor, imagePath(image), "image sheet \"" + name + "\"");
    slot = sheet;
    return sheet;
}

std::shared_ptr<ImageSheet> SheetLibrary::get(const std::string& name, const std::string& imageFile) {
    // The line break keeps the two parts distinct: "a" with "bc" and "ab" with "c" would otherwise
    // share a key.
    auto& slot = sheets_[name + "\n" + imageFile];
    if (auto live = slot.lock()) return live;
    auto sheet = ImageSheet::fromDescriptor(readDescriptor(name), imageFile, "image sheet \"" + name + "\"");
    slot = sheet;
    return sheet;
}

}  // namespace plat
