// The banner pass: each shipped banner in its placeholder colour with its name, and names
// that are not bare .png names refused.

#include <gtest/gtest.h>

#include <fstream>

#include "tools/placeholder/passes/banner_pass.h"
#include "tools/placeholder/bitmap.h"
#include "tools/placeholder/passes.h"
#include "tools/placeholder/placeholder_color.h"
#include "tests/tools/placeholder/placeholder_fixture.h"

using namespace ov::placeholder;

namespace {

using BannerPass = fixture::JobTest;

TEST_F(BannerPass, PaintsTheShippedBannersByTheirNames) {
    Job j = job();
    j.dataDir = OV_PLACEHOLDER_DATA_DIR;
    runPasses(j, {"banners"});
    for (const char* name :
         {"event_notice_due.png", "event_notice_over.png", "event_notice_soon.png", "event_notice_nolink.png"}) {
        Bitmap banner = Bitmap::loadPng(j.outDir / name);
        EXPECT_EQ(banner.width(), 600) << name;
        EXPECT_EQ(banner.pixel(300, 180), placeholderColor(name)) << name;
        // Its name at the top left, as on every placeholder frame.
        int labelPixels = 0;
        for (int y = 2; y < 16; ++y)
            for (int x = 2; x < 150; ++x) labelPixels += banner.pixel(x, y) != placeholderColor(name);
        EXPECT_GT(labelPixels, 60) << name;
    }
}

TEST_F(BannerPass, RefusesNamesThatAreNotBarePngNames) {
    Job j = job();
    j.dataDir = j.outDir / "data";
    std::filesystem::create_directories(j.dataDir);
    for (const char* name : {"../up.png", "a/b.png", "/abs.png", "banner.jpg"}) {
        std::ofstream(j.dataDir / "banners.json")
            << R"({"banners": [{"file": ")" << name << R"(", "width": 4, "height": 4}]})";
        EXPECT_THROW(runPasses(j, {"banners"}), ToolError) << name;
    }
}

}  // namespace
