/*
 * Puts the growth widgets on the real gateway with a fake HTTP client, small made-up tables and
 * one-pixel art. The GrowthTest constructor readies globals, fonts and art, then configures the
 * gateway, builds the context over both, and last loads the tables and the sample player.
 * Skeletons are separate: a test that shows figures calls writeFigureSkeletons itself. Tests then
 * drive widgets through touch and answerResult, which each run one frame. The global record is
 * shared by the whole process, so it is reset before setup and again in the destructor.
 */
#include "tests/growth/growth_fixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/gateway_view.h"
#include "growth/dev/devsamples.h"
#include "core/globals.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/text.h"
#include "platform/input/input.h"
#include "tests/core/test_fonts.h"
#include "platform/render/png.h"
#include "platform/storage/json_file.h"
#include "tests/online/online_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::testing {

namespace {

using plat::Json;

// The patch follows JSON merge rules: nested objects merge key by key, arrays are replaced whole,
// and a null removes its key. Without OV_SOURCE_DIR the path is relative to the working directory.
plat::Settings shippedSettings(const Json& patch = Json::object()) {
    const char* source = std::getenv("OV_SOURCE_DIR");
    Json root = plat::Settings::load(std::string(source ? source : ".") + "/assets/settings.json").raw();
    root.merge_patch(patch);
    return plat::Settings(root);
}

// Needs globals().resourceDirectory to be set already, since the path is built from it.
void writeArt(const std::string& relative) {
    const std::string path = globals().resourceDirectory + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    plat::writePng(path, {255, 255, 255, 255}, 1, 1);
}

// Items the growth views need beyond the online fixture's: a wing for one
// hero whose icon is not on the sheet, a ring whose icon name is not a bare
// name, a dress with its own illustration and one drawn as an icon.
Json growthItems() {
    // A charLimit of 20000 leaves an item open to any hero, as with 31999; 36002 and 35001 name
    // one hero each.
    return Json::parse(R"([
      {"equipNo": 36002, "name": "날개", "name_eng": "Wing", "charLimit": 20003, "equipSlot": 6,
       "imageFile": "wing_not_on_sheet", "bornGrade": 3, "attackElement": 0, "defenseElement": 0, "basePrice": 10},
      {"equipNo": 33002, "name": "반지", "name_eng": "Odd Ring", "charLimit": 20000, "equipSlot": 3,
       "imageFile": "../item_31001", "bornGrade": 2, "attackElement": 5, "defenseElement": 0, "basePrice": 10},
      {"equipNo": 31999, "name": "공용 검", "name_eng": "Any Sword", "charLimit": 20000, "equipSlot": 1,
       "imageFile": "item_31002", "bornGrade": 1, "attackElement": 0, "defenseElement": 0, "basePrice": 10},
      {"equipNo": 35001, "name": "여행자의 옷", "name_eng": "Traveller's Dress", "charLimit": 20001, "equipSlot": 5,
       "imageFile": "item_35001", "bornGrade": 1, "attackElement": 0, "defenseElement": 0, "basePrice": 10},
      {"equipNo": 35002, "name": "갑옷", "name_eng": "Armour", "charLimit": 20000, "equipSlot": 5,
       "imageFile": "armour_35002", "bornGrade": 1, "attackElement": 0, "defenseElement": 0, "basePrice": 10},
      {"equipNo": 31998, "name": "왕의 검", "name_eng": "King's Sword", "charLimit": 20000, "equipSlot": 1,
       "imageFile": "item_31002", "bornGrade": 8, "beyondNo": 31998, "attackElement": 0, "defenseElement": 0,
       "basePrice": 500, "minDmg": 40, "maxDmg": 50}])");
}

// Level rows for every grade and level the bag tests use (the online
// fixture's own rows stay as they are), and the grades it lacks.
void addEquipmentRows(Json& tables) {
    Json& levels = tables["json_equiplevelinfo"];
    // Missing fields count as 0, so a row without a materialGrade never matches grades 1 to 8.
    auto has = [&](int grade, int level) {
        for (const Json& row : levels) {
            if (row.value("materialGrade", 0) == grade && row.value("materialLevel", 0) == level) return true;
        }
        return false;
    };
    for (int grade = 1; grade <= 8; ++grade) {
        for (int level = 0; level <= 40; ++level) {
            // Existing rows win, so no grade and level pair is added twice. A new row is computed:
            // grade 2, level 7 gives materialExp 27, hp 14 and physicalDefense 7.
            if (!has(grade, level)) {
                levels.push_back({{"materialGrade", grade},
                                  {"materialLevel", level},
                                  {"materialExp", 10 * grade + level},
                                  {"hp", 2 * level},
                                  {"physicalDefense", level}});
            }
        }
    }
    Json& grades = tables["json_equipgradeinfo"];
    // Appended without a check, unlike the level rows, so the online fixture must not define
    // grades 3 to 7 itself. Grade 3 gets maxLevel 8, maxExp 300, 150 gold to fortify, 1500 to
    // evolve and 3 stones.
    for (int grade = 3; grade <= 7; ++grade) {
        grades.push_back({{"grade", grade},
                          {"maxLevel", 5 + grade},
                          {"maxExp", 100 * grade},
                          {"fortifyGoldNeeded", 50 * grade},
                          {"evolveGoldNeeded", 500 * grade},
                          {"stoneNeeded", grade}});
    }
    for (int quality = 3; quality <= 6; ++quality) {
        tables["json_equipqualityinfo"].push_back({{"quality", quality}, {"expIncrease", quality}});
    }
}

// Returns the skeleton as JSON text. Without a body name the attachment comes from the sheet:
// "zuzur" gives "zuzur_body". Each weapon becomes a skin of that name whose image path adds
// "weapon_", as in "weapon_item_31001".
std::string heroSkeleton(const std::string& sheet, const std::vector<std::string>& weapons,
                         const std::string& body = "") {
    const std::string attachment = body.empty() ? sheet + "_body" : body;
    Json skins = {{"default", {{"body", {{attachment, {{"width", 90}, {"height", 150}}}}}}}};
    for (const std::string& weapon : weapons) {
        skins[weapon] = {{"weapon", {{"weapon", {{"path", "weapon_" + weapon}, {"width", 30}, {"height", 110}}}}}};
    }
    // The weapon slot names no attachment, so nothing is drawn there until a weapon skin supplies
    // one. Json::array is spelled out for lists because braces holding only string-led pairs would
    // build an object.
    Json skeleton = {
        {"skeleton", {{"spine", "2.1.27"}}},
        {"bones", Json::array({{{"name", "root"}}})},
        {"slots", Json::array({{{"name", "body"}, {"bone", "root"}, {"attachment", attachment}},
                               {{"name", "weapon"}, {"bone", "root"}}})},
        {"skins", skins},
        {"animations",
         {{"ui_slotbox_weapon",
           {{"bones",
             {{"root", {{"rotate", Json::array({{{"time", 0}, {"angle", 0}}, {{"time", 1}, {"angle", 10}}})}}}}}}},
          {"ui_slotbox_wing",
           {{"bones",
             {{"root", {{"rotate", Json::array({{{"time", 0}, {"angle", 0}}, {{"time", 1}, {"angle", 5}}})}}}}}}},
          {"animation",
           {{"bones",
             {{"root", {{"rotate", Json::array({{{"time", 0}, {"angle", 0}}, {{"time", 1.5}, {"angle", 90}}})}}}}}}}}},
    };
    return skeleton.dump();
}

}  // namespace

void writeFigureSkeletons(plat::Runtime& runtime) {
    const std::string dir = runtime.device().documentsDirectory() + "/images/character";
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before anything reads it. File and sheet names may differ: ch_archer.json uses the
    // "elfarcher" sheet.
    std::ofstream(dir + "/ch_zuzur.json") << heroSkeleton("zuzur", {"item_31001", "item_31002"});
    std::ofstream(dir + "/ch_archer.json") << heroSkeleton("elfarcher", {});
    std::ofstream(dir + "/ch_berserk.json") << heroSkeleton("berserker", {});
    std::ofstream(dir + "/ch_coil.json") << heroSkeleton("coil", {});
    const std::string ui = runtime.device().documentsDirectory() + "/images/ui/rovazoscene";
    std::filesystem::create_directories(ui);
    std::ofstream(ui + "/awaken.json") << heroSkeleton("rovazoscene", {}, "awaken_core");
}

void prepareGrowthArt(plat::Runtime& runtime) {
    resetGlobals();
    const Json* fonts = runtime.settings().find("fonts");
    // Settings without a "fonts" key fall back to the shipped font table.
    plat::FontLibrary::shared().setMapping(fonts ? *fonts : shippedSettings().raw().value("fonts", Json()));
    // Must come before the loop, because writeArt writes below this folder. Descriptors are read
    // from the device's resource folder, but the art goes to its documents folder.
    globals().resourceDirectory = runtime.device().documentsDirectory();
    for (const auto& entry :
         std::filesystem::directory_iterator(runtime.device().resourceDirectory() + "/imageAtlases")) {
        auto descriptor = plat::readJsonFile(entry.path().string());
        // Descriptors that can't be read or that name no image are skipped.
        if (descriptor && descriptor->contains("image")) writeArt((*descriptor)["image"].get<std::string>());
    }
    // The bitmap fonts the widgets use, made in code (the tests have no art).
    registerTestBitmapFonts({"goldFont", "text_enhance", "text_con_big"}, "0123456789,+MAX");
}

GrowthTest::GrowthTest(const Json& settingsPatch) : rt(shippedSettings(settingsPatch)) {
    // Fixes local time to UTC so that dates don't depend on the machine; tzset makes the C library
    // take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    prepareGrowthArt(rt);
    rt.setHttp(&http);
    net = std::make_unique<ModuleNetwork>(rt, ui);
    net->backend().configure(ServerSet{"v1.45", "app-id", std::string("rest-key"), "http://backend.test/parse/"});
    net->backend().setServerTarget("prod");
    net->setLanguage(kLanguageKorean);
    // Has to follow both prepareGrowthArt and the creation of net, as it is built over the reset
    // globals and the gateway.
    context.emplace(rt, *net, globals());

    Json tables = test::fixtureTables();
    for (int code : {20001, 20002, 20003, 20004})
        tables["json_charskilllevelinfo_" + std::to_string(code)] = sampleSkillLevelRows();
    tables["json_skilllevelinfo"] = sampleSkillCostRows();
    for (const auto& row : growthItems()) tables["json_equipbaseinfo"].push_back(row);
    addEquipmentRows(tables);
    // Assigned, not appended: these four heroes replace whatever rows the online fixture had for
    // this table.
    tables["json_charbaseinfo"] = Json::parse(R"([
      {"id": 20001, "name": "리젯", "name_eng": "Dadazed"}, {"id": 20002, "name": "시온", "name_eng": "Zion"},
      {"id": 20003, "name": "버서커", "name_eng": "Berserker"}, {"id": 20004, "name": "코일", "name_eng": "Coil"}])");
    // The rows are copied into the boxes, so every change to `tables` has to be made above this
    // loop. Each box gets a hash made from its name, such as "json_charbaseinfo_1.json".
    for (const auto& [name, rows] : tables.items()) net->setBox(name, Json{{"hash", name + "_1.json"}, {"data", rows}});
    net->player().setUserData(test::sampleUserData());
    net->initDB();
}

// Members of derived fixtures are already destroyed here, while net and context still exist until
// this body ends.
GrowthTest::~GrowthTest() { resetGlobals(); }

// The font is read after the switch, so the global gets the main font of the new language.
void GrowthTest::setLanguage(int language) {
    net->setLanguage(language);
    globals().SeoulHangangEB = net->locale().getMainFont();
}

// A full tap takes two calls, Began and Ended, and so two frames.
void GrowthTest::touch(plat::TouchPhase phase, double x, double y) {
    rt.input().touch(phase, x, y);
    rt.app().advanceFrames(1);
}

// A request must have been sent before. The value is wrapped as the backend does it: {"items":
// ...} goes out as {"result": {"items": ...}} with status 200.
void GrowthTest::answerResult(const Json& result) {
    http.answer(http.last().id, Json{{"result", result}}.dump(), 200);
    rt.app().advanceFrames(1);
}

Json GrowthTest::lastBody() const { return Json::parse(http.last().request.body); }

}  // namespace ov::testing
