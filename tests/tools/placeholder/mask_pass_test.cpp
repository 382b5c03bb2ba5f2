// The mask pass: white inside the polygon, black outside, and bad entries named.

#include <gtest/gtest.h>

#include "tools/placeholder/passes/mask_pass.h"
#include "tools/placeholder/passes.h"
#include "tests/tools/placeholder/placeholder_fixture.h"

using namespace ov::placeholder;

namespace {

using MaskPass = fixture::JobTest;

TEST_F(MaskPass, PaintsThePolygonWhiteOnBlack) {
    Job j = job();
    runPasses(j, {"masks"});
    Bitmap mask = Bitmap::loadPng(j.outDir / "images/etcs/band.png");
    ASSERT_EQ(mask.width(), 40);
    ASSERT_EQ(mask.height(), 20);
    const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(mask.pixel(20, 10), white);
    EXPECT_EQ(mask.pixel(1, 1), black);  // above the slanted top edge at the left
    EXPECT_EQ(mask.pixel(38, 3), white);  // the band rises to the right
    EXPECT_EQ(mask.pixel(38, 18), black);  // below the bottom edge at the right
}

TEST_F(MaskPass, BadEntriesNameTheProblem) {
    struct Case {
        const char* entry;
        const char* message;
    };
    for (const Case& c :
         {Case{R"({"file": "../m.png", "width": 4, "height": 4, "polygon": [0,0,4,0,4,4]})", "relative .png"},
          Case{R"({"file": "m.png", "width": 0, "height": 4, "polygon": [0,0,4,0,4,4]})", "\"width\""},
          Case{R"({"file": "m.png", "width": 4, "height": 99999, "polygon": [0,0,4,0,4,4]})", "\"height\""},
          Case{R"({"file": "m.png", "width": 4, "height": 4, "polygon": [0,0,4,0]})", "three x, y pairs"},
          Case{R"({"file": "m.png", "width": 4, "height": 4, "polygon": [0,0,4,"a",4,4]})", "numbers"}}) {
        try {
            paintMask(plat::Json::parse(c.entry));
            ADD_FAILURE() << c.entry;
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
