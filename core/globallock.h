#pragma once
// A lock on a record of names: while locked, assigning a new name raises
// unless it is "_" or begins with "__"; names that exist can always be
// reassigned. It guards the game's table of process-wide names against
// accidental additions.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

class GlobalRecord {
public:
    // Raises a ScriptError for a new name while locked; the lock is lifted
    // before raising, so the code that handles the error can add names.
    void set(const std::string& key, plat::Json value);
    const plat::Json* get(const std::string& key) const { return plat::field(fields_, key); }
    bool locked() const { return locked_; }

private:
    friend void GLOBAL_lock(GlobalRecord& record);
    friend void GLOBAL_unlock(GlobalRecord& record);
    plat::Json fields_ = plat::Json::object();
    bool locked_ = false;
};

void GLOBAL_lock(GlobalRecord& record);
void GLOBAL_unlock(GlobalRecord& record);

}  // namespace ov
