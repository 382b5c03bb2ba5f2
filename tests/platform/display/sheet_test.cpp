// Sheet descriptors by name, frame lookups and the shared texture cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display/image.h"
#include "platform/display/sheet_library.h"
#include "platform/display/texture.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

struct Folders : TempFolder {
    std::string atlases = path() + "/imageAtlases";
    std::string documents = path() + "/documents";
    SheetLibrary library{atlases, {documents}};

    Folders() {
        fs::create_directories(atlases);
        fs::create_directories(documents + "/images");
    }
    void descriptor(const std::string& name, const std::string& text) {
        std::ofstream(atlases + "/" + name + ".json") << text;
    }
    std::string png(const std::string& relative, int w, int h) {
        std::string file = documents + "/" + relative;
        fs::create_directories(fs::path(file).parent_path());
        writePng(file, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200), w, h);
        return file;
    }
};

constexpr const char* kTwoFrames = R"({"frames": [
    {"name": "btn_ok", "x": 0, "y": 0, "width": 40, "height": 20},
    {"name": "icon", "x": 40, "y": 0, "width": 10, "height": 12, "sourceX": 3, "sourceY": 2, "sourceWidth": 16, "sourceHeight": 16}
  ], "sheetContentWidth": 64, "sheetContentHeight": 32})";

TEST(SheetLibrary, ReadsFramesAndAnswersWhetherAFrameExists) {
    Folders f;
    f.descriptor("ui", kTwoFrames);
    auto sheet = f.library.get("ui");
    EXPECT_EQ(sheet->frameCount(), 2);
    EXPECT_EQ(sheet->frameIndex("icon"), 2);
    EXPECT_TRUE(sheet->hasFrame("btn_ok"));
    EXPECT_FALSE(sheet->hasFrame("btn_cancel"));
    EXPECT_EQ(sheet->frameIndex("btn_cancel"), 0);
    EXPECT_THROW(sheet->requireFrame("btn_cancel"), ScriptError);
    const SheetFrame& icon = sheet->frame(2);
    EXPECT_EQ(icon.sourceX, 3);
    EXPECT_EQ(icon.sourceWidth, 16);
    EXPECT_EQ(sheet->frame(1).sourceWidth, 40);  // untrimmed: source is the frame
    EXPECT_EQ(sheet->imagePath(), f.documents + "/images/ui.png");
    EXPECT_EQ(f.library.get("ui"), sheet);  // shared while in use
    EXPECT_TRUE(f.library.exists("ui"));
    EXPECT_FALSE(f.library.exists("ui_eng"));
}

TEST(SheetLibrary, TrimmedFramesMakeImagesOfTheirSourceSize) {
    Folders f;
    f.descriptor("ui", kTwoFrames);
    auto image = Image::fromSheet(f.library.get("ui"), 2);
    EXPECT_EQ(image->contentWidth(), 16);
    EXPECT_EQ(image->contentHeight(), 16);
}

TEST(SheetLibrary, TheImageFieldNamesThePngInsideTheImageRoots) {
    Folders f;
    f.descriptor("ui_eng",
                 R"({"image": "images/shared/ui.png", "frames": [], "sheetContentWidth": 8, "sheetContentHeight": 8})");
    EXPECT_EQ(f.library.get("ui_eng")->imagePath(), f.documents + "/images/shared/ui.png");
}

TEST(SheetLibrary, TheCallerMayNameThePngItself) {
    Folders f;
    f.descriptor("village_eng", kTwoFrames);
    auto sheet = f.library.get("village_eng", "/res/images/bg/village.png");
    EXPECT_EQ(sheet->imagePath(), "/res/images/bg/village.png");
    EXPECT_EQ(sheet->frameIndex("icon"), 2);
    EXPECT_EQ(f.library.get("village_eng", "/res/images/bg/village.png"), sheet);
    EXPECT_NE(f.library.get("village_eng"), sheet);
}

TEST(SheetLibrary, RejectsBadNamesPathsAndDescriptors) {
    Folders f;
    f.descriptor("escape",
                 R"({"image": "../../etc/passwd", "frames": [], "sheetContentWidth": 8, "sheetContentHeight": 8})");
    f.descriptor("noframes", R"({"sheetContentWidth": 8, "sheetContentHeight": 8})");
    f.descriptor("badframe", R"({"frames": [{"name": "a", "x": 0}], "sheetContentWidth": 8, "sheetContentHeight": 8})");
    f.descriptor("nosize", R"({"frames": []})");
    f.descriptor("broken", "{");
    // Numbers beyond any sheet, which would not even fit the frame's fields.
    f.descriptor("huge", R"({"frames": [{"name": "a", "x": 1e20, "y": 0, "width": 1, "height": 1}],
                             "sheetContentWidth": 8, "sheetContentHeight": 8})");
    f.descriptor("hugesource", R"({"frames": [{"name": "a", "x": 0, "y": 0, "width": 1, "height": 1, "sourceX": -1e15}],
                                   "sheetContentWidth": 8, "sheetContentHeight": 8})");
    f.descriptor("negative", R"({"frames": [{"name": "a", "x": 0, "y": 0, "width": -4, "height": 1}],
                                 "sheetContentWidth": 8, "sheetContentHeight": 8})");
    f.descriptor("hugesheet", R"({"frames": [], "sheetContentWidth": 1e300, "sheetContentHeight": 8})");
    f.descriptor("sizeastext", R"({"frames": [], "sheetContentWidth": "8", "sheetContentHeight": 8})");
    f.descriptor("backslash",
                 R"({"image": "images\..\x.png", "frames": [], "sheetContentWidth": 8, "sheetContentHeight": 8})");
    for (const char* name : {"escape", "noframes", "badframe", "nosize", "broken", "missing", "../ui", "a/b", "huge",
                             "hugesource", "negative", "hugesheet", "sizeastext", "backslash"}) {
        EXPECT_THROW(f.library.get(name), ScriptError) << name;
    }
}

TEST(TextureCache, SharesOneTexturePerFileAndFreesItWithTheLastUser) {
    Folders f;
    std::string file = f.png("images/hero.png", 4, 2);
    std::size_t before = TextureCache::shared().liveCount();
    auto a = Image::fromFile(file);
    auto b = Image::fromFile(file, 40, 20);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(a->contentWidth(), 4);
    EXPECT_EQ(b->contentWidth(), 40);
    EXPECT_EQ(TextureCache::shared().liveCount(), before + 1);
    a.reset();
    EXPECT_EQ(TextureCache::shared().liveCount(), before + 1);
    b.reset();
    EXPECT_EQ(TextureCache::shared().liveCount(), before);
}

TEST(TextureCache, ASheetLoadsItsPngOnceAndMissingFilesRaise) {
    Folders f;
    f.descriptor("ui", kTwoFrames);
    f.png("images/ui.png", 64, 32);
    auto sheet = f.library.get("ui");
    auto a = Image::fromSheet(sheet, 1);
    EXPECT_EQ(sheet->texture(), TextureCache::shared().get(sheet->imagePath()));
    EXPECT_EQ(sheet->texture()->width(), 64);
    EXPECT_THROW(Image::fromFile(f.documents + "/images/none.png"), ScriptError);
}

}  // namespace
}  // namespace plat
