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

Exit run(const std::string& arguments, const plat::TempFolder& folder) {
    const std::string out = folder.path() + "/out.txt";
    const int status = std::system(
        (std::string("'") + OV_EXECUTABLE + "' --headless --frames 5 " + arguments + " > '" + out + "' 2>&1").c_str());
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

}  // namespace
