#pragma once
// One play script played by the executable against the local backend, from a
// first start in a fresh documents folder, every backend call going through
// a BackendProxy the test can read (and plant a fault in) afterwards.

#include <memory>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"
#include "tests/app/integration/backend_proxy.h"

namespace ov::testing {

struct PlayOutcome {
    int exitCode = -1;
    std::vector<std::string> record;  // the --record lines
    std::string output;  // what the executable printed
    std::string failure;  // the record's "play failed ..." line, if any
};

class PlayRun {
public:
    PlayRun();

    BackendProxy& backend() { return *proxy_; }
    // Plays tests/play/NAME.play.
    PlayOutcome play(const std::string& name);
    // Plays a script given as text.
    PlayOutcome playText(const std::string& script);

private:
    PlayOutcome playFile(const std::string& path);

    plat::TempFolder folder_;
    std::string settingsPath_;
    std::unique_ptr<BackendProxy> proxy_;
};

// The folder of the sources (OV_SOURCE_DIR, else the working folder).
std::string sourceDir();

}  // namespace ov::testing
