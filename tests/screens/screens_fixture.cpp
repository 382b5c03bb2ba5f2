/*
 * Builds a playable environment without a device or a server: settings and art go into a test
 * runtime, a fake HTTP client is put under the real gateway, and a sample player is fed in as a
 * whole-state reply. Tests then loop through the same steps: touch an object, read the last
 * request, answer it, advance a frame and look at the display. The global record is shared by the
 * whole process, so it is reset before the gateway is built and again on teardown. A test has to
 * call loadPlayer itself, since the constructor leaves the gateway without a player.
 */
#include "tests/screens/screens_fixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/globals.h"
#include "platform/display/bitmap_text.h"
#include "platform/render/png.h"
#include "platform/settings/settings.h"
#include "platform/storage/json_file.h"
#include "tests/support/shared_record.h"

namespace ov::test {

using plat::Json;

namespace {

// The patch follows JSON merge rules: nested objects merge key by key, and a null removes its key.
// Without OV_SOURCE_DIR the settings are looked up from the working directory.
plat::Settings shippedSettings(const Json& patch) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    Json root = plat::Settings::load(std::string(source ? source : ".") + "/assets/settings.json").raw();
    root.merge_patch(patch);
    return plat::Settings(root);
}

// Every glyph a 10 by 20 box, so a text's width is ten times its length.
void registerTestFonts(const std::string& page) {
    // The 1 by 1 scale matches the single-pixel page, and the advance of 10 alone sets the text
    // width: "1,000" is 50 wide before scaling.
    plat::BmFont font;
    font.face = "test";
    font.size = 20;
    font.lineHeight = 20;
    font.base = 16;
    font.scaleW = 1;
    font.scaleH = 1;
    font.pages = {"page.png"};
    for (char c : std::string("0123456789/,:x+- LVlv.%m")) {
        plat::BmGlyph g;
        g.id = static_cast<unsigned char>(c);
        g.width = 1;
        g.height = 1;
        g.xadvance = 10;
        font.glyphs[g.id] = g;
    }
    for (const char* name :
         {"goldFont", "num_attendance01", "num_chargegold", "num_charalv", "num_exp", "num_resultazitlv", "num_scene",
          "num_topmain", "num_topmain_time", "num_turn", "text_topgauge_big", "text_level", "text_alllevel"})
        plat::BitmapFonts::shared().registerFont(name, font, {page});
}

}  // namespace

void prepareArt(plat::Runtime& runtime, const std::string& documents) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(runtime.device().resourceDirectory() + "/imageAtlases")) {
        auto descriptor = plat::readJsonFile(entry.path().string());
        // Files that do not parse or name no image are skipped, so the folder may hold other
        // entries.
        if (!descriptor || !descriptor->contains("image")) continue;
        const std::string path = documents + "/" + (*descriptor)["image"].get<std::string>();
        fs::create_directories(fs::path(path).parent_path());
        plat::writePng(path, {255, 255, 255, 255}, 1, 1);
    }
    const std::string page = documents + "/page.png";
    plat::writePng(page, {255, 255, 255, 255}, 1, 1);
    registerTestFonts(page);
}

ScreensTest::ScreensTest(const Json& settingsPatch) : rt(shippedSettings(settingsPatch)) {
    // With the zone fixed, local times come out the same on every machine; tzset makes the C
    // library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    resetGlobals();
    // The gateway and windows get their art from the documents folder, so this has to be set
    // before prepareArt writes the placeholder images there.
    globals().resourceDirectory = rt.device().documentsDirectory();
    prepareArt(rt, globals().resourceDirectory);

    rt.setHttp(&http);
    net = std::make_unique<ModuleNetwork>(rt, ui);
    net->backend().configure({"v1.45", "app-id", std::string("rest-key"), "http://backend.test/parse/"});
    net->backend().setServerTarget("prod");
    net->setLanguage(2);
    net->setServerLocation(3);
    context.emplace(rt, *net, globals());
    // Level 1 gives the maximum of 31 that the fate tests count against. Levels 3 to 9 have no row
    // here, so a test that needs one must set its own table.
    setTable("azitlevelinfo", Json::parse(R"([{"level": 1, "maxFate": 31}, {"level": 2, "maxFate": 32},
        {"level": 10, "maxFate": 40}])"));
}

// This body runs before the members are destroyed, so the globals are cleared while the runtime
// and the gateway still exist.
ScreensTest::~ScreensTest() { resetGlobals(); }

void ScreensTest::setTable(const std::string& name, const Json& rows) {
    net->setBox("json_" + name, Json{{"hash", name + "_1.json"}, {"data", rows}});
}

void ScreensTest::loadPlayer(double azitLevel, const Json& userFields, const Json& heroFields) {
    Json hero = {{"code", 20001},           {"level", 2},      {"exp", 0},
                 {"acc_level", 2},          {"package_lv", 0}, {"skills", Json::object()},
                 {"maxInventoryCount", 100}};
    // The hero is patched before it is copied into the user's two entries, so both copies agree.
    // Unlike the settings patch, update replaces top-level values whole: passing "azitPointer" in
    // userFields must bring both level and exp.
    hero.update(heroFields);
    Json user = {{"objectId", "u1"},
                 {"gold", 1000},
                 {"cash", 500},
                 {"e_stone", 3},
                 {"stamina", 4},
                 {"stamina_chargedAt", 1700000000},
                 {"buygold_count", 0},
                 {"flatRateDayCount", 0},
                 {"azitPointer", {{"level", azitLevel}, {"exp", 0}}},
                 {"currentCharacterPointer", hero},
                 {"char20001", hero}};
    user.update(userFields);
    // The reply's time equals the default stamina_chargedAt, so no recharge time has passed unless
    // a test moves the charge back.
    userData = {{"user", user}, {"equipment", Json::array()}, {"time", 1700000000}};
    net->player().setUserData(userData);
}

std::string ScreensTest::lastFunction() const {
    const std::string& url = http.last().request.url;
    // Takes what follows the last slash. A URL without one comes back whole, because npos plus one
    // wraps to 0.
    return url.substr(url.rfind('/') + 1);
}

Json ScreensTest::lastBody() const { return Json::parse(http.last().request.body); }

void ScreensTest::answerResult(const Json& result) {
    // Answers the newest request, so with two open the earlier one stays unanswered. The frame
    // afterwards gives the reply's handlers a chance to run before the test looks.
    http.answer(http.last().id, Json{{"result", result}}.dump());
    frames();
}

void ScreensTest::answerError(const std::string& text) {
    // The error travels in the body along with HTTP status 400, so the gateway sees both a failed
    // status and a message.
    http.answer(http.last().id, Json{{"code", 141}, {"error", text}}.dump(), 400);
    frames();
}

void ScreensTest::touchStart(const plat::DisplayObject& object) {
    // Both phases hit the centre of the bounds: an object from 10 to 30 is touched at 20. No frame
    // passes here, so a test can act before the next one; tap adds the frame.
    const plat::Bounds b = object.contentBounds();
    rt.input().touch(plat::TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    rt.input().touch(plat::TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

void ScreensTest::tap(const plat::DisplayObject& object) {
    touchStart(object);
    frames();
}

bool ScreensTest::shown(const plat::DisplayObject& object) const {
    // A hidden ancestor hides the object too, so the whole parent chain is checked. Alpha and
    // being attached to the stage are not looked at.
    for (const plat::DisplayObject* o = &object; o; o = o->parent())
        if (!o->isVisible()) return false;
    return true;
}

}  // namespace ov::test
