/*
 * Stores named values and, while locked, refuses new names that are not exempt.
 */
#include "core/globallock.h"

#include "platform/app/error.h"

namespace ov {

void GlobalRecord::set(const std::string& key, plat::Json value) {
    bool isNew = !fields_.contains(key);
    // "_" and "__x" pass, "_x" does not; rfind from position 0 tests only the beginning.
    bool exempt = key == "_" || key.rfind("__", 0) == 0;
    if (locked_ && isNew && !exempt) {
        locked_ = false;
        plat::raise("GLOBALS are locked -- " + key + " must be declared local or prefix with '__' for globals.");
    }
    fields_[key] = std::move(value);
}

void GLOBAL_lock(GlobalRecord& record) { record.locked_ = true; }

void GLOBAL_unlock(GlobalRecord& record) { record.locked_ = false; }

}  // namespace ov
