/*
 * Saves and loads JSON tables under a runtime's resource directory and checks which relative paths
 * are taken. Failure comes back as a false result, not as an exception. Each case has its own
 * temporary folder, so files do not carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/jsonfunc.h"
#include "platform/storage/file_name.h"
#include "platform/runtime/runtime.h"

namespace ov {
namespace {

// A runtime whose resource directory is a fresh temporary folder.
class ScratchRuntime : private plat::TempFolder, public plat::Runtime {
public:
    // TempFolder is the first base, so the folder exists before path() feeds the configuration of
    // plat::Runtime. Swapping the bases would call path() on a base not yet constructed.
    ScratchRuntime() : plat::Runtime(config(path())) {}

private:
    static plat::RuntimeConfig config(const std::string& root) {
        plat::RuntimeConfig c;
        c.virtualClock = true;
        c.device.documentsDirectory = root + "/documents";
        c.device.temporaryDirectory = root + "/tmp";
        c.device.resourceDirectory = root + "/resources";
        return c;
    }
};

TEST(JsonFunc, SavesAndLoadsInsideTheResourceDirectory) {
    ScratchRuntime runtime;
    // saveTable creates no folders, as the last check shows, so this one has to exist first.
    std::filesystem::create_directories(runtime.device().resourceDirectory() + "/resourcetables");
    plat::Json table = plat::Json::array({{{"no", 1}}});
    EXPECT_TRUE(jsonfunc::saveTable(runtime.device(), table, "resourcetables/buffinfo.json"));
    EXPECT_EQ(jsonfunc::loadTable(runtime.device(), "resourcetables/buffinfo.json"), table);
    EXPECT_FALSE(jsonfunc::loadTable(runtime.device(), "resourcetables/missing.json"));
    EXPECT_FALSE(jsonfunc::saveTable(runtime.device(), table, "no_such_folder/x.json"));
}

TEST(JsonFunc, RefusesPathsThatLeaveTheDirectory) {
    ScratchRuntime runtime;
    // a/../../x starts inside the directory and still climbs out.
    for (const char* bad : {"../x.json", "/etc/passwd", "a/../../x", "a\\b.json", "", "a//b"}) {
        EXPECT_FALSE(plat::isSafeRelativePath(bad)) << bad;
        EXPECT_FALSE(jsonfunc::saveTable(runtime.device(), 1, bad)) << bad;
    }
    EXPECT_TRUE(plat::isSafeRelativePath("class/diary_old/diarysettings.json"));
}

}  // namespace
}  // namespace ov
