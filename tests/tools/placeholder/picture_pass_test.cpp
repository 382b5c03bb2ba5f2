// The picture pass: each loose picture at its size in its name's colour, and
// bad entries named.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/tools/placeholder/placeholder_fixture.h"
#include "tools/placeholder/bitmap.h"
#include "tools/placeholder/passes.h"
#include "tools/placeholder/placeholder_color.h"

using namespace ov::placeholder;

namespace {

// Adds to the fixture job a way to swap in a picture list written by the test itself.
class PicturePass : public fixture::JobTest {
protected:
    // A job whose data folder holds only this pictures.json.
    Job jobWith(const std::string& pictures) {
        Job j = job();
        j.dataDir = std::filesystem::path(temp_.path()) / "data";
        std::filesystem::create_directories(j.dataDir);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the pass reads it. Opening it also empties the file, so repeated calls in one test
        // replace the list.
        std::ofstream(j.dataDir / "pictures.json") << pictures;
        return j;
    }
};

TEST_F(PicturePass, PaintsEachPictureAsOneFrameNamedAfterItsFile) {
    Job j = job();
    runPasses(j, {"pictures"});
    Bitmap picture = Bitmap::loadPng(j.outDir / "images/ui/loading/01_tip.png");
    ASSERT_EQ(picture.width(), 48);
    ASSERT_EQ(picture.height(), 32);
    // The colour goes by the file name without folder or extension. The point sits low in the 48
    // by 32 picture, away from the label at its top.
    EXPECT_EQ(picture.pixel(24, 24), placeholderColor("01_tip"));
}

TEST_F(PicturePass, BadEntriesNameTheProblem) {
    struct Case {
        const char* pictures;
        const char* message;
    };
    // Each entry has a single fault, and the message has to contain the words that point to it.
    for (const Case& c : {Case{R"({"pictures": [{"file": "../p.png", "width": 4, "height": 4}]})", "inside the output"},
                          Case{R"({"pictures": [{"file": "p.jpg", "width": 4, "height": 4}]})", "not a PNG"},
                          Case{R"({"pictures": [{"file": "p.png", "width": 0, "height": 4}]})", "width"},
                          Case{R"({"pictures": [{"file": "p.png", "width": 4}]})", "height"},
                          Case{R"({"pictures": {}})", "must be a list"}}) {
        try {
            runPasses(jobWith(c.pictures), {"pictures"});
            // Reached only if the pass accepted the entry; the loop still goes on to the other
            // cases.
            ADD_FAILURE() << c.pictures;
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
