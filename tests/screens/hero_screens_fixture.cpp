/*
 * Gives a screen test a runtime it can draw heroes in, and takes its own parts out again
 * afterwards. Construction paints the skeletons first, then lends the runtime the fixture's
 * physics world, clipboard and audio and resets the soundtrack. Destruction goes the other way
 * round: scenes go first, then what they used, because the runtime belongs to the base class and
 * outlives these members. Recording scenes write to the fixture's list, so they too must be gone
 * before it is.
 */
#include "tests/screens/hero_screens_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "core/scenery/positionupdater.h"
#include "core/services/soundtrack.h"
#include "platform/scene/scene.h"
#include "tools/placeholder/passes.h"

namespace ov::test {

namespace {

class RecordingScene : public plat::Scene {
public:
    RecordingScene(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void show(plat::ScenePhase phase, const plat::Json& params) override {
        // Only the Did phase is logged, so one entry leaves one line; empty parameters give "name
        // {}".
        if (phase == plat::ScenePhase::Did) log_.push_back(name_ + " " + params.dump());
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

void paintSkeletons(plat::Runtime& runtime, std::ostream& log) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    const std::filesystem::path root = source ? source : ".";
    placeholder::Job job;
    job.assetsDir = root / "assets";
    job.dataDir = root / "tools/placeholder/data";
    job.outDir = runtime.device().documentsDirectory();
    job.log = &log;
    placeholder::runPasses(job, {"skeletons"});
}

HeroScreensTest::HeroScreensTest(const plat::Json& settingsPatch) : ScreensTest(settingsPatch) {
    paintSkeletons(rt, toolLog_);
    rt.setPhysics(&world);
    rt.services().clipboard = &clipboard;
    rt.setAudio(audio.get());
    context->soundtrack().reset();
}

HeroScreensTest::~HeroScreensTest() {
    // Every scene under test is left and destroyed while the gateway still lives.
    rt.scenes().registerScene("test.empty", [] { return std::make_unique<plat::Scene>(); });
    rt.scenes().gotoScene("test.empty");
    rt.scenes().removeHidden();
    context->positionUpdater().removeAll();
    // The runtime holds plain pointers to members that die right after this body, so they are
    // cleared here.
    rt.services().clipboard = nullptr;
    rt.setPhysics(nullptr);
    context->soundtrack().reset();
    rt.setAudio(nullptr);
}

void HeroScreensTest::registerRecordingScene(const std::string& name) {
    rt.scenes().registerScene(name, [this, name] { return std::make_unique<RecordingScene>(entered, name); });
}

}  // namespace ov::test
