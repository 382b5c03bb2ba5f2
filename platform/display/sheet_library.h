#pragma once
// Image sheets by name: "<name>" reads <descriptor dir>/<name>.json (the
// caller picks "<name>_eng" for English). The descriptor's "image" field is
// the sheet PNG's path relative to an image root (documents first, then the
// application's resources); without it the PNG is "images/<name>.png".
// Sheets are shared while in use and read again after the last user goes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/sheet.h"
#include "platform/storage/file_name.h"

namespace plat {

class SheetLibrary {
public:
    SheetLibrary(std::string descriptorDirectory, std::vector<std::string> imageRoots);

    // Raises when the name is not a bare name, the descriptor is missing or malformed.
    std::shared_ptr<ImageSheet> get(const std::string& name);
    // The descriptor `name` over a PNG the caller chose (a full path): the
    // game names its sheet images itself, and "_eng" descriptors share them.
    std::shared_ptr<ImageSheet> get(const std::string& name, const std::string& imageFile);
    // Whether a descriptor of that name exists.
    bool exists(const std::string& name) const;

private:
    Json readDescriptor(const std::string& name) const;
    std::string descriptorPath(const std::string& name) const;
    std::string imagePath(const std::string& relative) const;

    std::string descriptorDirectory_;
    std::vector<std::string> imageRoots_;
    std::map<std::string, std::weak_ptr<ImageSheet>> sheets_;
};

}  // namespace plat
