/*
 * Checks how resource packs are named and what goes into them. The tests run the pack pass on a
 * job from the fixture, then unzip the results into the same temporary folder and look at the
 * files. A pack folder has to be set for anything to be written, and it may not lie inside the
 * output folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/archive/zip_extractor.h"
#include "tests/tools/placeholder/placeholder_fixture.h"
#include "tools/placeholder/passes/pack_pass.h"
#include "tools/placeholder/passes.h"

namespace ov::placeholder {
namespace {

namespace fs = std::filesystem;

class PackPassTest : public fixture::JobTest {
protected:
    fs::path packs() const { return fs::path(temp_.path()) / "packs"; }
    // Each pack gets its own folder, named after it, so files of one never count for another. A
    // failed extraction is reported but the folder is still returned.
    fs::path unpack(const std::string& name) {
        fs::path into = fs::path(temp_.path()) / ("unpacked-" + name);
        plat::ZipResult result = plat::extractZip((packs() / name).string(), into.string());
        EXPECT_TRUE(result.ok) << result.error;
        return into;
    }
};

TEST_F(PackPassTest, NamesPacksAsTheGameFetchesThem) {
    EXPECT_EQ(packFileName(42, Language::Korean), "ostravine_resouces_v42.zip");
    EXPECT_EQ(packFileName(43, Language::English), "ostravine_resouces_v43_eng.zip");
    // A version may have no pack in a language, and then there is no name at all.
    EXPECT_EQ(packFileName(51, Language::English), std::nullopt);
}

TEST_F(PackPassTest, TheFirstPackHoldsTheArtAndLaterOnesTheirMarker) {
    for (Language language : {Language::Korean, Language::English}) {
        Job j = job(language);
        // Outputs are kept apart by language, while both runs share one packs folder, where the
        // _eng suffix separates them.
        j.outDir = fs::path(temp_.path()) / (language == Language::English ? "eng" : "kor");
        j.packsDir = packs();
        // With target 44 the packs 42, 43 and 44 are expected, and 45 must be absent.
        j.packTarget = 44;
        runPasses(j, {"atlas", "packs"});
    }
    for (const char* suffix : {".zip", "_eng.zip"}) {
        fs::path first = unpack(std::string("ostravine_resouces_v42") + suffix);
        EXPECT_TRUE(fs::exists(first / "packs/v42.json"));
        bool hasSheet = false;
        for (const auto& item : fs::recursive_directory_iterator(first)) hasSheet |= item.path().extension() == ".png";
        EXPECT_TRUE(hasSheet) << suffix;
        for (int version : {43, 44}) {
            fs::path later = unpack("ostravine_resouces_v" + std::to_string(version) + suffix);
            std::vector<std::string> files;
            for (const auto& item : fs::recursive_directory_iterator(later)) {
                if (item.is_regular_file()) files.push_back(fs::relative(item.path(), later).generic_string());
            }
            // Comparing the whole list makes any extra file in a later pack fail the test.
            EXPECT_EQ(files, std::vector<std::string>{"packs/v" + std::to_string(version) + ".json"});
        }
    }
    EXPECT_FALSE(fs::exists(packs() / "ostravine_resouces_v45.zip"));
}

TEST_F(PackPassTest, RefusesAPacksFolderInsideTheOutput) {
    Job j = job();
    j.packsDir = j.outDir / "packs-out";
    EXPECT_THROW(runPasses(j, {"packs"}), ToolError);
}

TEST_F(PackPassTest, WithoutAPacksFolderThePassDoesNothing) {
    Job j = job();
    runPasses(j, {"packs"});
    // The fixture's job leaves packsDir unset, which is what turns the pass off.
    EXPECT_FALSE(fs::exists(packs()));
}

}  // namespace
}  // namespace ov::placeholder
