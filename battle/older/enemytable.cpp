/*
 * Loads a JSON list from disk; an empty read and a value that is no array raise the same error,
 * naming the path.
 */
#include "battle/older/enemytable.h"

#include "platform/app/error.h"
#include "platform/storage/json_file.h"

namespace ov {

plat::Json enemytable(const std::string& resourceDirectory) {
    const std::string path = resourceDirectory + "/battle/older/enemytable.json";
    auto rows = plat::readJsonFile(path);
    plat::check(rows && rows->is_array(), path + " is not a list of enemy records");
    return *rows;
}

}  // namespace ov
