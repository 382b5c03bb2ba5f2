/*
 * Exercises a record of names that, once locked, refuses new ones unless they carry the
 * underscores shown here.
 */
#include <gtest/gtest.h>

#include "core/globallock.h"
#include "platform/app/error.h"

namespace ov {
namespace {

TEST(GlobalLock, NewNamesRaiseWhileLockedAndTheLockLiftsItself) {
    GlobalRecord record;
    record.set("existing", 1);
    GLOBAL_lock(record);
    record.set("existing", 2);  // reassigning is always allowed
    record.set("__private", 3);
    // A lone underscore passes as well as the double prefix.
    record.set("_", 4);
    try {
        record.set("typo", 5);
        FAIL() << "no error";
    } catch (const plat::ScriptError& e) {
        EXPECT_STREQ(e.what(), "GLOBALS are locked -- typo must be declared local or prefix with '__' for globals.");
    }
    // The refusal lifts the lock before the handler runs and stores nothing, so the same name can
    // be set again right away.
    EXPECT_FALSE(record.locked());
    EXPECT_EQ(record.get("typo"), nullptr);
    record.set("typo", 5);  // the handler may now add names
    EXPECT_EQ(*record.get("typo"), 5);
    EXPECT_EQ(*record.get("existing"), 2);
    EXPECT_EQ(*record.get("__private"), 3);
}

TEST(GlobalLock, UnlockAllowsNewNamesAgain) {
    GlobalRecord record;
    GLOBAL_lock(record);
    GLOBAL_unlock(record);
    EXPECT_NO_THROW(record.set("fresh", true));
}

}  // namespace
}  // namespace ov
