/*
 * Checks how pex::load turns a particle XML file into a flat set of named numbers plus a texture
 * name, and how it fails. The fixture writes one small file below the test runtime's own root, and
 * the tests pass that folder as the base against which relative names are resolved. Bad paths must
 * surface as plat::ScriptError.
 */
#include "core/scenery/pex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {
namespace {

struct Pex : ::testing::Test {
    plat::TestRuntime runtime;
    // Must stay declared after runtime, because its initialiser calls runtime.root().
    std::string base = runtime.root() + "/res";
    Pex() {
        std::filesystem::create_directories(base + "/images/objects");
        std::ofstream(base + "/images/objects/fire.pex") << R"(<?xml version="1.0"?>
<particleEmitterConfig>
  <!-- fire -->
  <texture name="fire.png"/>
  <maxParticles value="500"/>
  <angleVariance value="-15.5"/>
  <speedVariance value="1e-05"/>
  <sourcePositionVariance x="10" y="0"/>
  <startColor red="1" green="0.5" blue="0.25" alpha="1"/>
  <particleLifeSpan value="0"/>
</particleEmitterConfig>)";
    }
};

TEST_F(Pex, ReadsTheFlatRecordFromTheBaseDirectory) {
    auto p = pex::load("images/objects/fire.pex", std::nullopt, base);
    EXPECT_EQ(p.get("maxParticles"), 500);
    EXPECT_EQ(p.get("angleVariance"), -15.5);
    EXPECT_DOUBLE_EQ(p.get("speedVariance"), 0.00001);
    // Attributes other than value are joined to the element name: x is appended as it stands,
    // while green becomes startColorGreen.
    EXPECT_EQ(p.get("sourcePositionVariancex"), 10);
    EXPECT_EQ(p.get("sourcePositionVariancey"), 0);
    EXPECT_EQ(p.get("startColorGreen"), 0.5);
    // The file says 0, yet the record holds 1, under both spellings of the key.
    EXPECT_EQ(p.get("particleLifeSpan"), 1);
    EXPECT_EQ(p.get("particleLifespan"), 1);
    EXPECT_EQ(p.textureFileName, "fire.png");
    // A texture passed by the caller wins over the name in the file.
    EXPECT_EQ(pex::load("images/objects/fire.pex", "images/objects/texture.png", base).textureFileName,
              "images/objects/texture.png");
}

TEST_F(Pex, MissingAndEscapingFilesAreRefused) {
    try {
        pex::load("images/objects/none.pex", std::nullopt, base);
        FAIL();
    } catch (const plat::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("images/objects/none.pex not found"), std::string::npos);
    }
    EXPECT_THROW(pex::load("../fire.pex", std::nullopt, base), plat::ScriptError);
    EXPECT_THROW(pex::load("/etc/passwd", std::nullopt, base), plat::ScriptError);
    EXPECT_THROW(pex::load("images/" + std::string(300, 'x') + ".pex", std::nullopt, base), plat::ScriptError)
        << "a name too long for the system";
}

}  // namespace
}  // namespace ov
