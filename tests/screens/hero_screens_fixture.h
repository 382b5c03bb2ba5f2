#pragma once
// Screens that show the current hero (the title, the staff roll): the
// screens fixture plus the placeholder skeletons in the art folder, a
// physics world, the clipboard and scenes registered by name.

#include <sstream>

#include "platform/audio/audio.h"
#include "platform/physics/physics_world.h"
#include "platform/services/clipboard.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {

// Paints the placeholder skeletons into the runtime's documents folder.
void paintSkeletons(plat::Runtime& runtime, std::ostream& log);

class HeroScreensTest : public ScreensTest {
protected:
    explicit HeroScreensTest(const plat::Json& settingsPatch = plat::Json::object());
    ~HeroScreensTest() override;

    // Registers a scene that only records that it was entered, with its parameters.
    void registerRecordingScene(const std::string& name);
    std::vector<std::string> entered;  // "name params"

    plat::PhysicsWorld world{rt.app()};
    plat::FakeClipboard clipboard;
    std::unique_ptr<plat::Audio> audio = plat::Audio::open(true);

private:
    std::ostringstream toolLog_;
};

}  // namespace ov::test
