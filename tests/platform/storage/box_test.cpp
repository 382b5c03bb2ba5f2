/*
 * Checks a key-value box kept in one file by closing it and opening a second one on the same path,
 * so that what the second reads is what reached the disk. Each test has its own temporary folder,
 * and the inner scopes end the first box before the next one opens. The kill test uses a forked
 * child in place of a scope, and the last test asks a store for boxes by name.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/runtime/runtime.h"
#include "platform/storage/box.h"

namespace plat {
namespace {

struct BoxFixture : ::testing::Test {
    TempFolder folder;
    std::string path() const { return folder.path() + "/ostravine.box"; }
};

TEST_F(BoxFixture, ValuesSurviveReopeningOnlyAfterSave) {
    {
        Box box(path());
        EXPECT_FALSE(box.get("options").has_value());
        box.set("options", {{"sound", true}, {"bgm", 0.5}});
        box.set("resourceVersion", 44);
        box.set("selectServer", "3");
        box.save();
        // Set after the last save, so only this instance knows it and the reopened box must not.
        box.set("unsaved", 1);
    }
    Box box(path());
    EXPECT_EQ(box.get("options")->at("bgm"), 0.5);
    EXPECT_TRUE(strictEquals(*box.get("resourceVersion"), 44));
    EXPECT_TRUE(strictEquals(*box.get("selectServer"), "3"));
    EXPECT_FALSE(box.get("unsaved").has_value());
}

TEST_F(BoxFixture, EraseAndNullRemoveTheKey) {
    {
        Box box(path());
        box.set("a", 1);
        box.set("b", 2);
        box.save();
        box.erase("a");
        // Setting null counts as an erase: after the save the key is absent, not present with a
        // null value.
        box.set("b", nullptr);
        box.save();
    }
    Box box(path());
    EXPECT_FALSE(box.get("a"));
    EXPECT_FALSE(box.get("b"));
}

TEST_F(BoxFixture, UnopenablePathNamesTheFile) {
    try {
        Box box(folder.path() + "/missing-dir/x.box");
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing-dir/x.box"), std::string::npos);
    }
}

// A child saves in a loop and is killed at an arbitrary moment; the box must
// open with one complete save: both keys of a save belong together.
TEST_F(BoxFixture, SurvivesAKillDuringSaves) {
    for (int round = 0; round < 3; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Box box(path());
            for (int i = 0;; ++i) {
                // Both keys derive from i, so a mix of two saves would show: n = 27 needs counter
                // 27 and rows of 'b'.
                box.set("table", {{"n", i}, {"rows", std::string(20000, static_cast<char>('a' + i % 26))}});
                box.set("counter", i);
                box.save();
            }
        }
        // The rounds wait 150, 220 and 290 ms to hit different moments. The first save must be
        // done by then, since both keys are required below.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 70 * round));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the parent opens the same file.
        waitpid(child, &status, 0);
        Box box(path());
        auto table = box.get("table");
        auto counter = box.get("counter");
        ASSERT_TRUE(table && counter) << "round " << round;
        int n = table->at("n").get<int>();
        EXPECT_EQ(counter->get<int>(), n);
        EXPECT_EQ(table->at("rows").get<std::string>(), std::string(20000, static_cast<char>('a' + n % 26)));
    }
}

TEST(BoxStore, KeepsOneBoxPerName) {
    TempFolder folder;
    BoxStore store(folder.path());
    store.box("resource").set("resourceVersion", 42);
    EXPECT_EQ(&store.box("resource"), &store.box("resource"));
    EXPECT_FALSE(store.box("ostravine").get("resourceVersion"));
}

}  // namespace
}  // namespace plat
