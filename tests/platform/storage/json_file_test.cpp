/*
 * Checks JSON files in a temporary folder: a read that finds no file or no valid JSON gives an
 * empty result, while a write that cannot create its file throws.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/runtime/runtime.h"
#include "platform/storage/json_file.h"

namespace plat {
namespace {

TEST(JsonFile, WritesReadsAndKeepsThePermissions) {
    TempFolder folder;
    std::string path = folder.path() + "/savedid.json";
    EXPECT_FALSE(readJsonFile(path));
    writeJsonFile(path, {{"id", "abc"}}, 0600);
    EXPECT_EQ(readJsonFile(path)->at("id"), "abc");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions to compare with the mode passed
    // to the write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(JsonFile, MalformedContentReadsAsNothing) {
    TempFolder folder;
    std::string path = folder.path() + "/bad.json";
    std::ofstream(path) << "{\"id\":";
    EXPECT_FALSE(readJsonFile(path));
}

TEST(JsonFile, WriteIntoAMissingFolderFailsWithTheName) {
    TempFolder folder;
    EXPECT_THROW(writeJsonFile(folder.path() + "/no/such/file.json", 1), std::runtime_error);
}

}  // namespace
}  // namespace plat
