/*
 * Runs one play script in the game executable as a child process and gathers what it leaves
 * behind. The constructor puts the proxy in front of the backend and writes the settings file;
 * both ways to play end in playFile, which waits for the command and then reads its record and
 * output back. Runs of one object share the folder, so a second one finds the first one's
 * documents.
 */
#include "tests/app/integration/play_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/app/integration/record_lines.h"

namespace ov::testing {

std::string sourceDir() {
    const char* source = std::getenv("OV_SOURCE_DIR");
    return source ? source : ".";
}

PlayRun::PlayRun() {
    plat::Json settings = localBackendSettings();
    settings["documentsDirectory"] = folder_.path() + "/documents";
    plat::Json& sets = settings["serverSet"]["server"];
    // The real endpoint has to be read here, before the loop below replaces it with the proxy's
    // own.
    proxy_ = std::make_unique<BackendProxy>(sets["prod"].value("endpoint", std::string()));
    // One local server serves every set: all of them go through the proxy.
    for (auto& [name, set] : sets.items()) set["endpoint"] = proxy_->endpoint();
    settingsPath_ = folder_.path() + "/settings.json";
    std::ofstream(settingsPath_) << settings.dump(2);
}

PlayOutcome PlayRun::play(const std::string& name) { return playFile(sourceDir() + "/tests/play/" + name + ".play"); }

PlayOutcome PlayRun::playText(const std::string& script) {
    const std::string path = folder_.path() + "/script.play";
    std::ofstream(path) << script;
    return playFile(path);
}

PlayOutcome PlayRun::playFile(const std::string& path) {
    const std::string record = folder_.path() + "/record.log";
    const std::string out = folder_.path() + "/out.txt";
    // Its own temporary folder: every game of one user downloads packs to the same names in the shared one.
    const std::string temporary = folder_.path() + "/tmp";
    std::filesystem::create_directories(temporary);
    const std::string command = std::string("cd '") + folder_.path() + "' && TMPDIR='" + temporary + "' '" +
                                OV_GAME_BINARY + "' --headless --settings '" + settingsPath_ + "' --play '" + path +
                                "' --record '" + record + "' > '" + out + "' 2>&1";
    PlayOutcome outcome;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256. Anything but a normal exit gives -1, which no test can take for 0 or 1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.record = readLines(record);
    std::ifstream printed(out);
    outcome.output.assign(std::istreambuf_iterator<char>(printed), {});
    for (const std::string& line : outcome.record) {
        if (line.rfind("play failed", 0) == 0) outcome.failure = line;
    }
    return outcome;
}

}  // namespace ov::testing
