// The executable's answers to a command line it cannot run: a non-zero exit
// and one line saying why, before any scene or window.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/runtime/runtime.h"

namespace {

struct Exit {
    int code = -1;
    std::string printed;
};

Exit run(const std::string& arguments, const plat::TempFolder& folder, const std::string& environment = "") {
    const std::string out = folder.path() + "/out.txt";
    const int status = std::system(
        (environment + " '" + OV_EXECUTABLE + "' --headless --frames 5 " + arguments + " > '" + out + "' 2>&1")
            .c_str());
    Exit exit;
    exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    exit.printed.assign(std::istreambuf_iterator<char>(in), {});
    return exit;
}

TEST(CommandLineContract, AnUnrunnableStartExitsWithOneLineNamingWhy) {
    plat::TempFolder folder;
    const std::string settings = folder.path() + "/settings.json";
    struct Case {
        const char* settingsText;  // written to settings.json and passed; null: the shipped settings
        const char* arguments;
        int code;
        const char* named;
    };
    for (const Case& c : {
             Case{nullptr, "--scene no.such.scene", 2, "scene not found: no.such.scene"},
             Case{R"({"fonts": 5})", "", 2, "\"fonts\" must be an object"},
             Case{R"({"backend": {"timeoutSeconds": "30"}})", "", 2, "\"backend.timeoutSeconds\" must be a number"},
             Case{"{\"fonts\": ", "", 2, "malformed JSON"},
         }) {
        std::string arguments = c.arguments;
        if (c.settingsText) {
            std::ofstream(settings) << c.settingsText;
            arguments += " --settings '" + settings + "'";
        } else {
            arguments += std::string(" --settings '") + OV_ASSETS_DIR + "/settings.json'";
        }
        const Exit exit = run(arguments, folder);
        EXPECT_EQ(exit.code, c.code) << arguments << "\n" << exit.printed;
        EXPECT_NE(exit.printed.find(c.named), std::string::npos) << exit.printed;
        EXPECT_EQ(exit.printed.find('\n'), exit.printed.size() - 1) << "one line: " << exit.printed;
    }
}

// A play opens the GL at its first screenshot: without a GL to be had, one
// that takes no picture still plays, and one that takes a picture fails saying why.
TEST(CommandLineContract, OnlyAPlayThatTakesAPictureNeedsTheGl) {
    plat::TempFolder folder;
    const std::string withoutPicture = folder.path() + "/without.play", withPicture = folder.path() + "/with.play";
    const std::string picture = folder.path() + "/shot.png";
    std::ofstream(withoutPicture) << "wait 1\n";
    std::ofstream(withPicture) << "wait 1\nscreenshot " << picture << "\n";
    const std::string settings = std::string(" --settings '") + OV_ASSETS_DIR + "/settings.json'";
    const std::string noGl = "SDL_VIDEODRIVER=no-such-driver";

    const Exit played = run("--play '" + withoutPicture + "'" + settings, folder, noGl);
    EXPECT_EQ(played.code, 0) << played.printed;
    const Exit failed = run("--play '" + withPicture + "'" + settings, folder, noGl);
    EXPECT_EQ(failed.code, 1) << failed.printed;
    EXPECT_NE(failed.printed.find("cannot render headless"), std::string::npos) << failed.printed;
    EXPECT_FALSE(std::ifstream(picture).good());
    // LeakSanitizer misreads glibc's dynamic TLS of the GL driver at the game's exit.
    const Exit shot = run("--play '" + withPicture + "'" + settings, folder,
                          "ASAN_OPTIONS=\"$ASAN_OPTIONS:intercept_tls_get_addr=0\"");
    EXPECT_EQ(shot.code, 0) << shot.printed;
    EXPECT_TRUE(std::ifstream(picture).good());
}

}  // namespace
