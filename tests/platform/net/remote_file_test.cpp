/*
 * Checks the rules that keep downloaded files inside their directory, first on the name and path
 * helpers alone and then through fetchRemoteFile with a fake HTTP client. A refused name has to
 * stop the call before a request is sent.
 */
#include "platform/net/remote_file.h"

#include <gtest/gtest.h>

#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/file_name.h"

namespace plat {
namespace {

TEST(BareFileName, AcceptsPlainNamesOnly) {
    for (const char* good : {"banner.png", "a", "pack-1.zip", ".hidden"}) EXPECT_TRUE(isBareName(good)) << good;
    // The last entry gives its length of 3 because a plain literal would end at the zero byte and
    // become "a", which is a good name.
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../x.png", "a/b.png", "/etc/passwd", "a\\b",
                                                           "..\\x", std::string("a\0b", 3)}) {
        EXPECT_FALSE(isBareName(bad)) << bad;
    }
}

TEST(SafeRelativePath, NormalisesInnocentPathsAndRefusesEscapes) {
    // Empty and "." segments and a trailing slash drop out, so "./images//a.png" becomes
    // "images/a.png".
    const std::pair<const char*, const char*> good[] = {{"a.png", "a.png"},
                                                        {"images/ui/a.png", "images/ui/a.png"},
                                                        {"./images//a.png", "images/a.png"},
                                                        {"dir/", "dir"}};
    for (const auto& [in, out] : good) EXPECT_EQ(safeRelativePath(in), out) << in;
    // "a/../../b" climbs above its start, while "a/.." stays inside but leaves nothing to name;
    // both are refused.
    for (const std::string& bad : std::vector<std::string>{"", ".", "./", "/etc/passwd", "../a", "a/../../b", "a/..",
                                                           "a\\b", "C:/x", std::string("a\0b", 3)}) {
        EXPECT_FALSE(safeRelativePath(bad)) << bad;
    }
}

TEST(FetchRemoteFile, DownloadsIntoTheDirectoryUnderTheGivenName) {
    TestRuntime runtime;
    FakeHttpClient http(runtime.app());
    const std::string dir = runtime.device().temporaryDirectory();
    LifeToken owner;
    fetchRemoteFile(http, owner, "http://cdn/banner.png", dir, "banner.png", [](const HttpEvent&) {});
    EXPECT_EQ(http.last().request.downloadPath, dir + "/banner.png");
    EXPECT_EQ(http.last().request.method, "GET");

    EXPECT_THROW(fetchRemoteFile(http, owner, "http://cdn/x", dir, "../../.bashrc", [](const HttpEvent&) {}),
                 ScriptError);
    // Still the one request from above: the refused name threw before anything was sent.
    EXPECT_EQ(http.sent.size(), 1u);
}

}  // namespace
}  // namespace plat
