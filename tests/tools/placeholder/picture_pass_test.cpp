// The picture pass: one frame in the colour of the file's stem, and bad
// entries named.

#include <gtest/gtest.h>

#include "tools/placeholder/passes.h"
#include "tools/placeholder/picture_pass.h"
#include "tools/placeholder/placeholder_color.h"
#include "tests/tools/placeholder/placeholder_fixture.h"

using namespace ov::placeholder;

namespace {

using PicturePass = fixture::JobTest;

TEST_F(PicturePass, PaintsEachPictureAsAFrameNamedAfterItsFile) {
    Job j = job();
    runPasses(j, {"pictures"});
    Bitmap picture = Bitmap::loadPng(j.outDir / "images/ui/diary/illust/lake.png");
    ASSERT_EQ(picture.width(), 30);
    ASSERT_EQ(picture.height(), 20);
    EXPECT_EQ(picture.pixel(15, 15), placeholderColor("lake"));
}

TEST_F(PicturePass, BadEntriesNameTheProblem) {
    struct Case {
        const char* entry;
        const char* message;
    };
    for (const Case& c : {Case{R"({"file": "../p.png", "width": 4, "height": 4})", "relative .png"},
                          Case{R"({"file": "p.jpg", "width": 4, "height": 4})", "relative .png"},
                          Case{R"({"file": "p.png", "width": 0, "height": 4})", "\"width\""},
                          Case{R"({"width": 4, "height": 4})", "\"file\""}}) {
        try {
            pictureSheet(plat::Json::parse(c.entry));
            ADD_FAILURE() << c.entry;
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
