#pragma once
// A small skeleton on the graveyard sheet: slot "body" shows a sheet frame,
// slot "hat" takes its image from the skins "hatA" (a sheet frame) and
// "hatB" (a loose PNG); "run" lasts one second, "idle" half a second.

#include <filesystem>
#include <fstream>

#include "tests/core/ui_fixture.h"

namespace ov::testing {

inline constexpr const char* kTestSkeleton = R"({
  "skeleton": {"spine": "2.1.27", "width": 100, "height": 100},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 20}],
  "slots": [{"name": "body", "bone": "root", "attachment": "graveyardtree_01"},
            {"name": "hat", "bone": "arm"}],
  "skins": {
    "default": {"body": {"graveyardtree_01": {"width": 150, "height": 200}}},
    "hatA": {"hat": {"hat": {"path": "graveyardtree_02", "width": 150, "height": 200}}},
    "hatB": {"hat": {"hat": {"path": "loosehat", "width": 40, "height": 30}}}
  },
  "animations": {
    "run": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
            "slots": {"hat": {"attachment": [{"time": 0, "name": "hat"}]}}},
    "idle": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}]}}}
  }
})";

class SkeletonTest : public UiTest {
protected:
    SkeletonTest() {
        const std::string dir = runtime.device().documentsDirectory() + "/spine";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/test.json") << kTestSkeleton;
        writeArt("images/charoptions/loosehat.png");
    }
    void ms(double n) { runtime.app().advanceMs(n); }
};

}  // namespace ov::testing
