/*
 * Draws a random tip picture, then moves the player on to the scene named in its parameters.
 * create picks the picture and lays the front mask over it, and show starts a chain of two timers:
 * the first preloads scenes and, when done, starts the second, which enters the next scene. Both
 * timers are tied to scope_, which hide and destroy renew.
 */
#include "core/ui/loadingscene.h"

#include "core/services/ga.h"
#include "core/globals.h"
#include "platform/runtime/runtime.h"

namespace ov {

const std::vector<std::string>& LoadingScene::tipNames() {
    static const std::vector<std::string> names = {
        "01_weekly",
        "02_forestofevolution",
        "03_consolidation",
        "04_evolution",
        "05_quality",
        "06_grade",
        "07_properties",
        "09_gacha",
        "10_lvuppack",
        "11_skillup",
        "12_azit",
        "13_gold",
        "14_rebirth1",
        "15_rebirth2",
        "16_id",
        "17_weeklydrop",
        "18_diary",
        "19_skillunbeatable",
        "20_skillbreak",
        "21_inven200",
        "22_powerful",
        "23_giftfree",
        "24_azitlvstory",
        "27_orv20",
        "28_max",
        "29_orv20material",
    };
    return names;
}

void LoadingScene::create(const plat::Json&) {
    const auto& names = tipNames();
    // The draw is 1-based while the vector is not: with 26 names, a draw of 1 gives index 0 and a
    // draw of 26 gives index 25, the last.
    tip_ = names[static_cast<std::size_t>(plat::random(1, static_cast<int>(names.size())) - 1)];
    auto picture = plat::Image::fromFile(globals().resourceDirectory + "/images/ui/loading/" + tip_ + ".png",
                                         plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    picture->setPosition(plat::Runtime::kContentWidth / 2, plat::Runtime::kContentHeight / 2);
    view().insert(picture);
    frontMask_.initialize();
    view().insert(frontMask_.display_obj());
}

void LoadingScene::show(plat::ScenePhase phase, const plat::Json& params) {
    if (phase != plat::ScenePhase::Did) return;
    context_.ga().enterScene("loading/");
    // The record is captured by copy because the reference passed to show need not live until the
    // timer fires.
    plat::performWithDelay(scope_, kPreloadDelayMs, [this, params](const plat::TimerEvent&) {
        plat::SceneManager& scenes = plat::Runtime::current().scenes();
        const std::string next = params.at("nextScene").get<std::string>();
        scenes.loadScene(next, params);
        // The list is optional: when the field is absent or not an array, only nextScene is
        // preloaded.
        if (const plat::Json* more = plat::field(params, "loadScenes"); more && more->is_array()) {
            for (const plat::Json& name : *more) scenes.loadScene(name.get<std::string>());
        }
        // This wait starts after the loadScene calls have returned, so it comes on top of the time
        // they take.
        plat::performWithDelay(scope_, kChangeDelayMs, [next, params](const plat::TimerEvent&) {
            plat::Runtime::current().scenes().gotoScene(next, params);
        });
    });
}

void LoadingScene::hide(plat::ScenePhase) { scope_.renew(); }

void LoadingScene::destroy() {
    scope_.renew();
    frontMask_.removeAll();
}

}  // namespace ov
