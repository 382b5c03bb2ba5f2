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

// Checks how a named JSON descriptor becomes a sheet, the sheet an image, and a PNG on disk a
// texture, using real files in a temporary folder. A test writes its descriptors and pictures
// first, then asks the library or an image for them, and the texture's pixels come last, on
// demand. The library belongs to each test's own folder, but the texture cache is one for the
// whole process, so its counts are compared with a reading taken earlier in the same test.
struct Folders : TempFolder {
    std::string atlases = path() + "/imageAtlases";
    std::string documents = path() + "/documents";
    // Members are built in the order they are declared, so both paths are ready when the library
    // takes them.
    SheetLibrary library{atlases, {documents}};

    // The base class supplies path(), so the folders can be made here. They must exist before
    // descriptor() runs, because an output stream does not create missing directories.
    Folders() {
        fs::create_directories(atlases);
        fs::create_directories(documents + "/images");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test asks for the sheet.
    void descriptor(const std::string& name, const std::string& text) {
        std::ofstream(atlases + "/" + name + ".json") << text;
    }
    // Fills all four channels with 200, which is enough where only size and sharing matter. The
    // cast comes first so that the product is computed in size_t.
    std::string png(const std::string& relative, int w, int h) {
        std::string file = documents + "/" + relative;
        fs::create_directories(fs::path(file).parent_path());
        writePng(file, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200), w, h);
        return file;
    }
};

// The first frame has no source fields. The second is trimmed: 10 x 12 pixels kept from a 16 x 16
// picture, starting at (3, 2).
constexpr const char* kTwoFrames = R"({"frames": [
    {"name": "btn_ok", "x": 0, "y": 0, "width": 40, "height": 20},
    {"name": "icon", "x": 40, "y": 0, "width": 10, "height": 12, "sourceX": 3, "sourceY": 2, "sourceWidth": 16, "sourceHeight": 16}
  ], "sheetContentWidth": 64, "sheetContentHeight": 32})";

TEST(SheetLibrary, ReadsFramesAndAnswersWhetherAFrameExists) {
    Folders f;
    f.descriptor("ui", kTwoFrames);
    auto sheet = f.library.get("ui");
    EXPECT_EQ(sheet->frameCount(), 2);
    // Frames count from 1 in descriptor order, which leaves 0 free to mean "no such frame" below;
    // requireFrame raises instead.
    EXPECT_EQ(sheet->frameIndex("icon"), 2);
    EXPECT_TRUE(sheet->hasFrame("btn_ok"));
    EXPECT_FALSE(sheet->hasFrame("btn_cancel"));
    EXPECT_EQ(sheet->frameIndex("btn_cancel"), 0);
    EXPECT_THROW(sheet->requireFrame("btn_cancel"), ScriptError);
    const SheetFrame& icon = sheet->frame(2);
    EXPECT_EQ(icon.sourceX, 3);
    EXPECT_EQ(icon.sourceWidth, 16);
    EXPECT_EQ(sheet->frame(1).sourceWidth, 40);  // untrimmed: source is the frame
    // Without an image field the path is the image root, "images/" and the sheet's name. No PNG
    // exists here, so reading a descriptor does not need one.
    EXPECT_EQ(sheet->imagePath(), f.documents + "/images/ui.png");
    EXPECT_EQ(f.library.get("ui"), sheet);  // shared while in use
    EXPECT_TRUE(f.library.exists("ui"));
    EXPECT_FALSE(f.library.exists("ui_eng"));
}

// The second frame is 10 x 12 in the sheet but gives a 16 x 16 image, so trimming does not change
// layout. The size comes from the descriptor alone, as no PNG is written.
TEST(SheetLibrary, TrimmedFramesMakeImagesOfTheirSourceSize) {
    Folders f;
    f.descriptor("ui", kTwoFrames);
    auto image = Image::fromSheet(f.library.get("ui"), 2);
    EXPECT_EQ(image->contentWidth(), 16);
    EXPECT_EQ(image->contentHeight(), 16);
}

// The field is relative to the documents root and replaces the default "images/ui_eng.png". An
// empty frame list is accepted, unlike an absent one.
TEST(SheetLibrary, TheImageFieldNamesThePngInsideTheImageRoots) {
    Folders f;
    f.descriptor("ui_eng",
                 R"({"image": "images/shared/ui.png", "frames": [], "sheetContentWidth": 8, "sheetContentHeight": 8})");
    EXPECT_EQ(f.library.get("ui_eng")->imagePath(), f.documents + "/images/shared/ui.png");
}

// A path from the caller is used as it stands, without the image root in front, while the frames
// still come from the named descriptor.
TEST(SheetLibrary, TheCallerMayNameThePngItself) {
    Folders f;
    f.descriptor("village_eng", kTwoFrames);
    auto sheet = f.library.get("village_eng", "/res/images/bg/village.png");
    EXPECT_EQ(sheet->imagePath(), "/res/images/bg/village.png");
    EXPECT_EQ(sheet->frameIndex("icon"), 2);
    // Sharing goes by name and PNG together: the same pair returns the held sheet, and the name
    // alone returns a different one.
    EXPECT_EQ(f.library.get("village_eng", "/res/images/bg/village.png"), sheet);
    EXPECT_NE(f.library.get("village_eng"), sheet);
}

// Each descriptor breaks one rule, and get must raise the same error type for every one. Three
// names have no descriptor at all: "missing", and "../ui" and "a/b", which contain path
// separators.
TEST(SheetLibrary, RejectsBadNamesPathsAndDescriptors) {
    Folders f;
    f.descriptor("escape",
                 R"({"image": "../../etc/passwd", "frames": [], "sheetContentWidth": 8, "sheetContentHeight": 8})");
    f.descriptor("noframes", R"({"sheetContentWidth": 8, "sheetContentHeight": 8})");
    // This frame has a name and x but lacks y, width and height.
    f.descriptor("badframe", R"({"frames": [{"name": "a", "x": 0}], "sheetContentWidth": 8, "sheetContentHeight": 8})");
    // An empty frame list is valid elsewhere, so the absent sheet size is what fails here.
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
    // A size written as text is refused, not converted to a number.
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
    // Other tests share this cache, so only the change from this reading is meaningful.
    std::size_t before = TextureCache::shared().liveCount();
    auto a = Image::fromFile(file);
    // The given size affects the image only: it reports 40 where the first image reports the
    // file's 4, yet both hold one texture.
    auto b = Image::fromFile(file, 40, 20);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(a->contentWidth(), 4);
    EXPECT_EQ(b->contentWidth(), 40);
    EXPECT_EQ(TextureCache::shared().liveCount(), before + 1);
    a.reset();
    // The second image still holds the texture, so dropping the first frees nothing.
    EXPECT_EQ(TextureCache::shared().liveCount(), before + 1);
    b.reset();
    EXPECT_EQ(TextureCache::shared().liveCount(), before);
}

TEST(TextureCache, ASheetLoadsItsPngOnceAndMissingFilesRaise) {
    Folders f;
    f.descriptor("ui", kTwoFrames);
    // The file must lie at the sheet's default image path, or making the image would find no
    // picture.
    f.png("images/ui.png", 64, 32);
    auto sheet = f.library.get("ui");
    auto a = Image::fromSheet(sheet, 1);
    // The sheet and a direct request by path must meet in the same cache entry, or the PNG would
    // be held twice.
    EXPECT_EQ(sheet->texture(), TextureCache::shared().get(sheet->imagePath()));
    EXPECT_EQ(sheet->texture()->width(), 64);
    EXPECT_THROW(Image::fromFile(f.documents + "/images/none.png"), ScriptError);
}

TEST(TextureCache, APngIsDecodedOnlyWhenItsPixelsAreFirstAskedFor) {
    Folders f;
    const std::string file = f.documents + "/images/half.png";
    // Two pixels: opaque red, half-transparent white (premultiplied on decoding).
    writePng(file, {255, 0, 0, 255, 255, 255, 255, 128}, 2, 1);
    auto image = Image::fromFile(file);
    const auto& texture = image->texture();
    EXPECT_FALSE(texture->decoded());
    // The size is known while the pixels are still undecoded, so layout does not pay for decoding.
    EXPECT_EQ(image->contentWidth(), 2);
    EXPECT_EQ(image->contentHeight(), 1);
    // Read before the first pixels() call, so the later difference is the decoded data alone: 2 x
    // 1 pixels of 4 bytes, 8 in all.
    const std::size_t before = TextureCache::shared().liveBytes();
    EXPECT_EQ(texture->pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 128, 128, 128, 128}));
    EXPECT_TRUE(texture->decoded());
    EXPECT_EQ(TextureCache::shared().liveBytes(), before + 8);
}

TEST(TextureCache, EveryColourAndAlphaPremultipliesToTheNearestValue) {
    // All 65,536 pairs: row a, column c holds colour c at alpha a.
    std::vector<std::uint8_t> rgba;
    for (unsigned a = 0; a < 256; ++a) {
        // The second channel runs the opposite way, so a mix-up of channels shows. Pixel (c, a) =
        // (200, 128) is stored as 200, 55, 0, 128.
        for (unsigned c = 0; c < 256; ++c)
            rgba.insert(rgba.end(), {std::uint8_t(c), std::uint8_t(255 - c), 0, std::uint8_t(a)});
    }
    const Texture texture(256, 256, rgba);
    const auto& pixels = texture.pixels();
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned c = 0; c < 256; ++c) {
            const std::size_t at = (a * 256 + c) * 4;
            // Adding 127 before dividing by 255 rounds to the nearest value: colour 200 at alpha
            // 128 gives 25727 / 255 = 100, for an exact 100.39. ASSERT stops at the first mismatch
            // instead of reporting thousands.
            ASSERT_EQ(pixels[at], (c * a + 127) / 255) << "colour " << c << " alpha " << a;
            ASSERT_EQ(pixels[at + 1], ((255 - c) * a + 127) / 255) << "colour " << 255 - c << " alpha " << a;
            ASSERT_EQ(pixels[at + 3], a);
        }
    }
}

TEST(TextureCache, OpaqueClearAndMixedPixelsSideBySidePremultiplyAsEachAlone) {
    // Runs of four opaque, four clear, mixed fours, and a tail of three.
    const std::uint8_t alphas[] = {255, 255, 255, 255, 0, 0, 0, 0, 255, 0,   255, 255,
                                   128, 255, 255, 255, 0, 0, 1, 0, 7,   255, 0};
    std::vector<std::uint8_t> rgba;
    // Colours differ from pixel to pixel, so a value taken from a neighbour is noticed. With 23
    // pixels the largest is 250, so no cast wraps.
    for (std::size_t i = 0; i < std::size(alphas); ++i)
        rgba.insert(rgba.end(), {std::uint8_t(40 + i * 9), std::uint8_t(250 - i), std::uint8_t(i * 11), alphas[i]});
    const Texture texture(static_cast<int>(std::size(alphas)), 1, rgba);
    const auto& pixels = texture.pixels();
    for (std::size_t i = 0; i < std::size(alphas); ++i) {
        // The expected value is worked out for each pixel by itself. Pixel 12 has red 148 at alpha
        // 128: (18944 + 127) / 255 = 74.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pixels[i * 4 + k], (rgba[i * 4 + k] * alphas[i] + 127) / 255)
                << "pixel " << i << " channel " << k;
        EXPECT_EQ(pixels[i * 4 + 3], alphas[i]) << "pixel " << i;
    }
}

TEST(TextureCache, ASheetDecodesItsPngOnItsFirstDrawOnly) {
    Folders f;
    f.descriptor("ui", kTwoFrames);
    f.png("images/ui.png", 64, 32);
    auto image = Image::fromSheet(f.library.get("ui"), 1);
    EXPECT_FALSE(image->sheet()->texture()->decoded());
    // Stands in for a renderer: asking for the pixels is what triggers decoding. Draws without a
    // texture are passed over.
    struct Decoding : Canvas {
        void drawTriangles(const DrawState& state, const Vertex*, std::size_t, const std::uint16_t*,
                           std::size_t) override {
            if (state.texture) state.texture->pixels();  // as the renderer uploads it
        }
    } canvas;
    DrawContext context;
    context.canvas = &canvas;
    image->render(context);
    EXPECT_TRUE(image->sheet()->texture()->decoded());
}

TEST(TextureCache, APngWhoseDataIsBrokenShowsTransparentAtItsHeadersSize) {
    Folders f;
    const std::string whole = f.png("images/whole.png", 8, 4);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = f.documents + "/images/cut.png";
    // A PNG's signature and header chunk take 33 bytes, so 40 keep the size but cut the next chunk
    // off after 7 bytes.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);  // the header and a little more
    auto texture = TextureCache::shared().get(cut);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    // Loading succeeds and the failure shows only as 128 zero bytes, so a damaged picture still
    // takes up its proper space.
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(8 * 4 * 4, 0));
}

TEST(TextureCache, AFileThatIsNoPictureStillRaisesWhenLoaded) {
    Folders f;
    // The second text begins with a real PNG signature, but no size can be read after it. Unlike
    // the cut file above, it must fail at loading.
    for (const char* text : {"not a picture at all", "\x89PNG\r\n\x1a\n but no header"}) {
        const std::string file = f.documents + "/images/bad.png";
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_THROW(TextureCache::shared().get(file), ScriptError) << text;
    }
}

}  // namespace
}  // namespace plat
