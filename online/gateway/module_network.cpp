#include "online/gateway/module_network.h"

#include <cmath>
#include <ctime>
#include <string_view>

#include "online/records/inventorydb.h"
#include "online/records/pcdatadb.h"
#include "core/functions.h"
#include "online/records/record_fields.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

namespace {

const char* const kUserFields[] = {"objectId",
                                   "hunting_ticket",
                                   "last_login_time",
                                   "rolled_count",
                                   "buystamina_count",
                                   "gold",
                                   "cash",
                                   "e_stone",
                                   "stamina",
                                   "stamina_chargedAt",
                                   "buygold_count",
                                   "flatRateDayCount",
                                   "ifShowedEvent",
                                   "last_sn_time",
                                   "items"};
const char* const kAzitFields[] = {"exp", "level", "diary_info", "eventscene_info"};
const char* const kCharFields[] = {"acc_level",         "awake_count",      "code",       "exp",        "level",
                                   "skill_point",       "equipSlot1",       "equipSlot2", "equipSlot3", "equipSlot4",
                                   "equipSlot5",        "equipSlot6",       "equipSlot7", "skills",     "package_lv",
                                   "last_rebirth_time", "maxInventoryCount"};
const int kCharacterCodes[] = {20001, 20002, 20003, 20004};

template <std::size_t N>
Json copyFields(const Json& source, const char* const (&names)[N]) {
    Json out = Json::object();
    for (const char* name : names) {
        if (const Json* value = plat::field(source, name); value && !value->is_null()) out[name] = *value;
    }
    return out;
}

const Json& emptyList() {
    static const Json empty = Json::array();
    return empty;
}

// A list's row by id, or the whole list without one.
Json listOrRow(const Json* list, const std::optional<Json>& id) {
    if (!id) return list ? *list : Json::array();
    const Json* row = list ? findTable(*list, "id", *id) : nullptr;
    return row ? *row : Json();
}

plat::HttpClient& requireHttp(plat::Runtime& runtime) {
    plat::check(runtime.http() != nullptr, "the gateway needs the runtime's HTTP client");
    return *runtime.http();
}

}  // namespace

ModuleNetwork::ModuleNetwork(plat::Runtime& runtime, GatewayUi& ui)
    : runtime_(runtime),
      ui_(ui),
      rest_(requireHttp(runtime)),
      inventory_(std::make_unique<InventoryDb>(*this)),
      pcdata_(std::make_unique<PcDataDb>(*this)) {}

ModuleNetwork::~ModuleNetwork() {
    if (systemListener_) runtime_.app().removeSystemListener(systemListener_);
    for (std::uint64_t id : downloads_) runtime_.http()->cancel(id);
}

// ---- Player state

void ModuleNetwork::setUserData(const Json& userData) {
    const Json empty = Json::object();
    const Json* userObject = plat::field(userData, "user");
    const Json& source = userObject ? *userObject : empty;
    const Json* azitObject = plat::field(source, "azitPointer");
    const Json* charObject = plat::field(source, "currentCharacterPointer");

    Json user = copyFields(source, kUserFields);
    if (!user.contains("items") || !user["items"].is_object()) user["items"] = Json::object();
    if (azitObject) {
        const Json* level = plat::field(*azitObject, "level");
        const Json levels = tableRows("json_azitlevelinfo");
        const Json* row = level ? findTable(levels, "level", *level) : nullptr;
        if (const Json* maxFate = row ? plat::field(*row, "maxFate") : nullptr) user["max_stamina"] = *maxFate;
    }
    data_["user"] = std::move(user);
    data_["azit"] = azitObject ? copyFields(*azitObject, kAzitFields) : Json::object();
    data_["char"] = charObject ? copyFields(*charObject, kCharFields) : Json::object();
    const Json* equipment = plat::field(userData, "equipment");
    data_["equipments"] = equipment && equipment->is_array() ? *equipment : Json::array();
    const Json* stages = charObject ? plat::field(*charObject, "stages") : nullptr;
    data_["stages"] = stages && stages->is_array() ? *stages : Json::array();
    const Json* configs = plat::field(source, "configs");
    data_["configs"] = configs ? *configs : Json();
    Json chars = Json::object();
    for (int code : kCharacterCodes) {
        if (const Json* hero = plat::field(source, "char" + std::to_string(code)); hero && hero->is_object()) {
            chars[std::to_string(code)] = *hero;
        }
    }
    data_["chars"] = std::move(chars);
    const Json* time = plat::field(userData, "time");
    data_["time"] = time ? *time : Json();
    data_["refreshedTimer"] = runtime_.app().getTimer();
    if (!data_.contains("mails")) data_["mails"] = Json::array();
    loggedIn_ = true;
}

void ModuleNetwork::initDB() {
    inventory_->initialize();
    if (!data_["chars"].is_object()) data_["chars"] = Json::object();
    pcdata_->initialize(data_["chars"]);
}

void ModuleNetwork::setAssetInfo(CurrencyBar* bar) {
    assetInfo_ = bar;
    ui_.setPopupAssetInfo(bar);
}

void ModuleNetwork::refreshAssetInfo() {
    if (assetInfo_) assetInfo_->refresh();
}

const Json* ModuleNetwork::user() const {
    const Json* u = plat::field(data_, "user");
    return u && u->is_object() ? u : nullptr;
}

std::optional<double> ModuleNetwork::userNumber(const char* key) const {
    const Json* u = user();
    if (!u) return std::nullopt;
    // Looked up by view: the currency bar asks every second, and a key as long
    // as "stamina_chargedAt" would otherwise be a new string each time.
    auto found = u->find(std::string_view(key));
    if (found == u->end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

std::optional<std::string> ModuleNetwork::getUserId() const {
    const Json* u = user();
    const Json* id = u ? plat::field(*u, "objectId") : nullptr;
    if (!id || !id->is_string()) return std::nullopt;
    return id->get<std::string>();
}

void ModuleNetwork::increaseStamina() { data_["user"]["stamina"] = getStamina().value_or(0) + 1; }
void ModuleNetwork::setChargedAt(double seconds) { data_["user"]["stamina_chargedAt"] = seconds; }
void ModuleNetwork::setCash(double amount) { data_["user"]["cash"] = amount; }

double ModuleNetwork::getLastSnTime() const {
    if (std::optional<double> last = userNumber("last_sn_time")) return *last;
    return getCurrentTime() - 86400;
}

double ModuleNetwork::getBrewNum() const {
    const Json* u = user();
    const Json* items = u ? plat::field(*u, "items") : nullptr;
    const Json* brew = items ? plat::field(*items, "brew") : nullptr;
    return brew && brew->is_number() ? brew->get<double>() : 0;
}

Json ModuleNetwork::getIfShowedEvent(const std::optional<int>& id) {
    Json& marks = data_["user"]["ifShowedEvent"];
    if (!marks.is_object()) marks = Json::object();
    if (!id) return marks;
    const Json* mark = plat::field(marks, std::to_string(*id));
    return mark ? *mark : Json();
}

void ModuleNetwork::setIfShowedEvent(int id, bool value, Action callback) {
    Json current = getIfShowedEvent(id);
    if (current.is_boolean() && current.get<bool>() == value) {
        if (callback) callback();
        return;
    }
    data_["user"]["ifShowedEvent"][std::to_string(id)] = value;
    refreshIfShowedEvent([callback](const Json&) {
        if (callback) callback();
    });
}

Json& ModuleNetwork::getChar() { return data_["char"]; }

int ModuleNetwork::getCurrentCharacter() const {
    const Json* hero = plat::field(data_, "char");
    const Json* code = hero ? plat::field(*hero, "code") : nullptr;
    return code && code->is_number() ? code->get<int>() : kDefaultHero;
}

std::optional<double> ModuleNetwork::getSkillPoint() const {
    const Json* hero = plat::field(data_, "char");
    const Json* points = hero ? plat::field(*hero, "skill_point") : nullptr;
    if (!points || !points->is_number()) return std::nullopt;
    return points->get<double>();
}

double ModuleNetwork::getLastRebirthTime() const {
    const Json* hero = plat::field(data_, "char");
    return hero ? numberIn(*hero, "last_rebirth_time") : 0;
}

Json ModuleNetwork::getCharInfo(int code) const {
    const Json* chars = plat::field(data_, "chars");
    if (const Json* hero = chars ? plat::field(*chars, std::to_string(code)) : nullptr) return *hero;
    return Json{{"code", code}, {"level", 1}, {"exp", 0}, {"acc_level", 1}, {"awake_count", 0}};
}

bool ModuleNetwork::getIfCharLocked(int code) const {
    const Json* chars = plat::field(data_, "chars");
    return !(chars && plat::field(*chars, std::to_string(code)));
}

double ModuleNetwork::getAzitLevel() const {
    const Json* azit = plat::field(data_, "azit");
    return azit ? numberIn(*azit, "level") : 0;
}

Json ModuleNetwork::getDiaryInfo(const std::optional<Json>& id) const {
    const Json* azit = plat::field(data_, "azit");
    return listOrRow(azit ? plat::field(*azit, "diary_info") : nullptr, id);
}

Json ModuleNetwork::getEventSceneInfo(const std::optional<Json>& id) const {
    const Json* azit = plat::field(data_, "azit");
    return listOrRow(azit ? plat::field(*azit, "eventscene_info") : nullptr, id);
}

const Json& ModuleNetwork::getEquipments() const {
    const Json* list = plat::field(data_, "equipments");
    return list ? *list : emptyList();
}

const Json& ModuleNetwork::getStageInfos() const {
    const Json* list = plat::field(data_, "stages");
    return list ? *list : emptyList();
}

std::optional<double> ModuleNetwork::getStageRunCount(const Json& stageId) const {
    const Json* row = findTable(getStageInfos(), "stageId", stageId);
    if (!row) return std::nullopt;
    return numberIn(*row, "run_count");
}

const Json& ModuleNetwork::getMails() const {
    const Json* list = plat::field(data_, "mails");
    return list ? *list : emptyList();
}

void ModuleNetwork::deleteMail(const std::string& objectId) {
    Json& mails = data_["mails"];
    if (!mails.is_array()) return;
    for (std::size_t i = mails.size(); i-- > 0;) {
        const Json* id = plat::field(mails[i], "objectId");
        if (id && id->is_string() && id->get<std::string>() == objectId) mails.erase(i);
    }
}

// ---- Time

double ModuleNetwork::getCurrentTime() const {
    const Json* anchor = plat::field(data_, "refreshedTimer");
    const Json* time = plat::field(data_, "time");
    if (!anchor || !anchor->is_number() || !time || !time->is_number()) {
        return static_cast<double>(std::time(nullptr));
    }
    double elapsed = (runtime_.app().getTimer() - anchor->get<double>()) / 1000;
    return time->get<double>() + std::floor(elapsed + 0.5);
}

int ModuleNetwork::getWeekDay() const {
    std::time_t now = static_cast<std::time_t>(getCurrentTime());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_wday + 1;
}

double ModuleNetwork::getStaminaFullTimeLeft() const {
    double now = getCurrentTime();
    double missing = std::max(0.0, getMaxStamina() - getStamina().value_or(0));
    double running = std::max(0.0, kChargeSeconds - (now - getStaminaChargedAt()));
    return missing * kChargeSeconds + running;
}

void ModuleNetwork::setConsecutiveBattle() {
    consecutiveBattleCount_ = kConsecutiveRun;
    ui_.setAutoCombat(true);
}

void ModuleNetwork::initialize() {
    consecutiveBattleCount_ = 0;
    plat::App& app = runtime_.app();
    std::optional<Json> left = getBox().get("adTimerLeft");
    if (left && left->is_number()) {
        lastAdWatchTime_ = app.getTimer() - (kAdCoolDownMs - left->get<double>());
    } else {
        lastAdWatchTime_ = -kAdCoolDownMs;
    }
    if (systemListener_) app.removeSystemListener(systemListener_);
    systemListener_ = app.addSystemListener([this](const plat::SystemEvent& event) {
        if (event.type != plat::SystemEventType::ApplicationExit &&
            event.type != plat::SystemEventType::ApplicationSuspend) {
            return;
        }
        double elapsed = runtime_.app().getTimer() - lastAdWatchTime_;
        setBox("adTimerLeft", std::max(0.0, kAdCoolDownMs - elapsed));
        saveBox();
    });
}

void ModuleNetwork::setLastAdWatchTime() { lastAdWatchTime_ = runtime_.app().getTimer(); }

// ---- Boxes, language and server

plat::Box& ModuleNetwork::getBox() { return runtime_.boxes().box("ostravine"); }
void ModuleNetwork::setBox(const std::string& key, Json value) { getBox().set(key, std::move(value)); }
void ModuleNetwork::saveBox() { getBox().save(); }

std::optional<double> ModuleNetwork::getResourceVersion() {
    std::optional<Json> version = runtime_.boxes().box("resource").get("resourceVersion");
    if (!version || !version->is_number()) return std::nullopt;
    return version->get<double>();
}

void ModuleNetwork::setResourceVersion(double version) {
    runtime_.boxes().box("resource").set("resourceVersion", version);
}

void ModuleNetwork::clearResourceVersion() { runtime_.boxes().box("resource").erase("resourceVersion"); }

void ModuleNetwork::saveResourceBox() { runtime_.boxes().box("resource").save(); }

Json ModuleNetwork::tableRows(const std::string& key) {
    std::optional<Json> entry = getBox().get(key);
    const Json* rows = entry ? plat::field(*entry, "data") : nullptr;
    return rows && rows->is_array() ? *rows : Json::array();
}

Json ModuleNetwork::getAdventOpenNo() { return getBox().get("adventopenno").value_or(Json()); }

void ModuleNetwork::setLanguage(int language) {
    language_ = language;
    mainFont_ = language == 1 ? "SeoulHangangEB" : "SeoulHangangBL";
    ui_.setMainFont(mainFont_);
}

void ModuleNetwork::saveLanguageServerSettings() {
    setBox("selectServer", Json{{"language", language_}, {"server", serverLocation_}});
    saveBox();
}

Json ModuleNetwork::getNameT() const {
    if (language_ == 1) {
        return Json{{"20001", "리젯"}, {"20002", "시온"}, {"20003", "버서커"}, {"20004", "코일"}};
    }
    return Json{{"20001", "Dadazed"}, {"20002", "Zion"}, {"20003", "Berserker"}, {"20004", "Coil"}};
}

}  // namespace ov
