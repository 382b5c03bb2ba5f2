// The bitmap-font charsets of the UI kit: registered once their files are in
// the art, usable by any UI object, and painted by the placeholder tool.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/ui/charsets.h"
#include "core/ui/uibase.h"
#include "platform/app/error.h"
#include "platform/display/bitmap_text.h"
#include "platform/storage/json_file.h"
#include "tests/core/ui_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

namespace fs = std::filesystem;

std::string sourceDir() {
    const char* source = std::getenv("OV_SOURCE_DIR");
    return source ? source : ".";
}

class CharsetsTest : public testing::UiTest {
protected:
    void writeFonts() {
        for (const auto& [name, file] : charsets::table()) {
            fs::copy_file(sourceDir() + "/tests/platform/text/fixtures/digits.fnt",
                          globals().resourceDirectory + "/" + file, fs::copy_options::overwrite_existing);
        }
    }
};

TEST_F(CharsetsTest, TheSeventeenCharsetsAndTheirFiles) {
    const auto& table = charsets::table();
    ASSERT_EQ(table.size(), 17u);
    EXPECT_EQ(table.front(), (std::pair<std::string, std::string>{"num_topmain", "num_topmain.fnt"}));
    EXPECT_EQ(table[2], (std::pair<std::string, std::string>{"goldFont", "shop_goldfont.fnt"}));
    EXPECT_EQ(table[1].second, "num_chargegold.fnt");
    EXPECT_EQ(table.back(), (std::pair<std::string, std::string>{"num_attendance01", "num_attendance01.fnt"}));
}

TEST_F(CharsetsTest, GoldFontReadsTheShopsGoldFontFile) {
    // Only shop_goldfont.fnt is there: goldFont must find it by that name.
    fs::copy_file(sourceDir() + "/tests/platform/text/fixtures/digits.fnt",
                  globals().resourceDirectory + "/shop_goldfont.fnt", fs::copy_options::overwrite_existing);
    UIBase ui(context);
    ui.initialize();
    EXPECT_NO_THROW(ui.newCandyText("goldFont", "100"));
}

TEST_F(CharsetsTest, EveryCharsetIsRegisteredTheFirstTimeATextUsesItsFile) {
    UIBase ui(context);
    ui.initialize();
    // Before the packs: the file is not there yet, and the text says so.
    EXPECT_THROW(ui.newCandyText("num_turn", "1"), plat::ScriptError);
    EXPECT_FALSE(plat::BitmapFonts::shared().has("num_turn"));

    writeFonts();
    for (const auto& [name, file] : charsets::table()) {
        SCOPED_TRACE(name);
        auto text = ui.newCandyText(name, "01");
        EXPECT_EQ(text->parent(), ui.display_obj().get());
    }
    // Once registered, a name keeps its face.
    auto face = plat::BitmapFonts::shared().find("num_turn");
    ui.newCandyText("num_turn", "2");
    EXPECT_EQ(plat::BitmapFonts::shared().find("num_turn"), face);
}

TEST_F(CharsetsTest, ThePlaceholderToolPaintsEveryCharsetsFont) {
    auto list = plat::readJsonFile(sourceDir() + "/tools/placeholder/data/fonts.json");
    ASSERT_TRUE(list);
    std::set<std::string> painted;
    for (const auto& font : (*list)["fonts"]) painted.insert(font["file"].get<std::string>());
    for (const auto& [name, file] : charsets::table()) EXPECT_TRUE(painted.count(file)) << file;
}

}  // namespace
}  // namespace ov
