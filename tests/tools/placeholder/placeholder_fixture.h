/*
 * Supplies the base for the tool's tests: job() fills in sample inputs and a temporary output, and
 * a test may change any part before running passes.
 */
#pragma once
// A placeholder-tool job over the test fixtures, writing into a fresh folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/runtime/runtime.h"
#include "tools/placeholder/job.h"

namespace ov::placeholder::fixture {

inline std::filesystem::path fixtures() {
    // Without OV_SOURCE_DIR the tests must be started from the source root.
    const char* root = std::getenv("OV_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests/tools/placeholder/fixtures";
}

class JobTest : public ::testing::Test {
protected:
    Job job(Language language = Language::Korean) {
        Job j;
        j.assetsDir = fixtures() / "assets";
        j.dataDir = fixtures() / "data";
        j.outDir = std::filesystem::path(temp_.path()) / "out";
        j.language = language;
        // The job points at the fixture's own log, so it must not outlive the test.
        j.log = &log_;
        return j;
    }

    plat::TempFolder temp_;
    std::ostringstream log_;
};

}  // namespace ov::placeholder::fixture
