/*
 * Checks the relative name, then that a regular file stands there, and only then parses it into
 * the emitter record.
 */
#include "core/scenery/pex.h"

#include "platform/app/error.h"
#include "platform/display/sheet_library.h"
#include "platform/storage/regular_file.h"

namespace ov::pex {

plat::ParticleParams load(const std::string& fileName, const std::optional<std::string>& textureFileName,
                          const std::string& baseDir) {
    plat::check(plat::isSafeRelativePath(fileName), fileName + " is not a path inside the resources");
    const std::string path = baseDir + "/" + fileName;
    plat::check(plat::isRegularFile(path), fileName + " not found");
    try {
        return plat::loadPexFile(path, textureFileName);
    } catch (const std::runtime_error& e) {
        // The parser's message is passed on unchanged; exceptions not derived from
        // std::runtime_error go through untouched.
        plat::raise(e.what());
    }
}

}  // namespace ov::pex
