// The temporary directory is ours alone: whatever someone planted at its
// name is never used.

#include "platform/device/private_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/device.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Looks at the name itself, not at what a link there points to. The mask drops the file type and
// keeps the permission, set-id and sticky bits. If lstat fails the result is 0, which matches no
// mode expected here.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Because lstat does not follow links, a link to a perfectly good directory fails the S_ISDIR
// test. The mode must be exactly 0700: a stricter 0500 is refused too.
bool isPrivateDirectory(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 07777) == 0700;
}

TEST(PrivateDirectory, IsMadeForThisUserOnly) {
    TempFolder root;
    const std::string path = root.path() + "/deep/tmp";
    // With no umask the system strips nothing from the requested mode, so 0700 must come from the
    // function itself. The umask belongs to the whole process and is put back straight after the
    // call.
    const mode_t old = ::umask(0);
    EXPECT_EQ(makePrivateDirectory(path), path);
    ::umask(old);
    EXPECT_TRUE(isPrivateDirectory(path));
}

TEST(PrivateDirectory, AnOwnDirectoryIsKeptWithItsModeTightened) {
    TempFolder root;
    const std::string path = root.path() + "/tmp";
    // The directory starts out open to everybody and holds a file; the file's survival shows that
    // the directory was tightened in place, not deleted and made again.
    fs::create_directory(path);
    ::chmod(path.c_str(), 0777);
    { std::ofstream(path + "/kept") << "x"; }
    EXPECT_EQ(makePrivateDirectory(path), path);
    EXPECT_EQ(modeOf(path), 0700u);
    EXPECT_TRUE(fs::exists(path + "/kept"));
}

TEST(PrivateDirectory, WhatIsPlantedAtTheNameIsNeverUsed) {
    TempFolder root, elsewhere;
    struct Plant {
        const char* what;
        void (*plant)(const std::string& path, const std::string& elsewhere);
    };
    const Plant plants[] = {
        {"a link to someone's directory",
         [](const std::string& p, const std::string& e) { fs::create_directory_symlink(e, p); }},
        {"a file", [](const std::string& p, const std::string&) { std::ofstream(p) << "x"; }},
        {"another user's directory",
         [](const std::string& p, const std::string&) {
             // Giving a directory away usually takes root. When chown fails the directory is
             // removed again, which tells the loop below to skip this case.
             fs::create_directory(p);
             if (::chown(p.c_str(), 65534, 65534) != 0) fs::remove(p);
         }},
    };
    for (const Plant& plant : plants) {
        // The index gives each plant a name of its own: tmp-0, tmp-1, tmp-2.
        const std::string path = root.path() + "/tmp-" + std::to_string(&plant - plants);
        plant.plant(path, elsewhere.path());
        if (!fs::exists(fs::symlink_status(path))) continue;  // not root: cannot give a directory away
        const std::string used = makePrivateDirectory(path);
        EXPECT_NE(used, path) << plant.what;
        EXPECT_TRUE(isPrivateDirectory(used)) << plant.what;
    }
    // Nothing may have been written through the planted link either.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(PrivateDirectory, TheDeviceUsesThePrivateOne) {
    TempFolder root, elsewhere;
    DeviceConfig config;
    config.documentsDirectory = root.path() + "/documents";
    config.temporaryDirectory = root.path() + "/tmp";
    // The same link trick, now through the Device constructor, which must settle on another
    // directory instead of failing.
    fs::create_directory_symlink(elsewhere.path(), config.temporaryDirectory);
    Device device(config);
    EXPECT_NE(device.temporaryDirectory(), config.temporaryDirectory);
    EXPECT_TRUE(isPrivateDirectory(device.temporaryDirectory()));
}

}  // namespace
}  // namespace plat
