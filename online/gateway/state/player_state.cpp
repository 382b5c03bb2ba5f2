/*
 * Holds the player state as one JSON tree and turns a full server reply into it. setUserData picks
 * the user, azit and hero records out of the reply, copies the listed fields and rebuilds the
 * branches it knows, leaving an existing mail list alone. Readers go through user(), userNumber()
 * and list(), which give nothing or an empty list when a branch is missing. The setters write into
 * the same tree, so a local change to the user record lasts until the next full load or restore.
 */
#include "online/gateway/state/player_state.h"

#include <string_view>

#include "core/functions.h"
#include "online/gateway/state/game_boxes.h"
#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

namespace {

// A server field missing from these lists does not reach the state, so a new one has to be added
// here before a getter can see it.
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
        // Null fields are dropped, so for the readers a null from the server is the same as an
        // absent field.
        if (const Json* value = plat::field(source, name); value && !value->is_null()) out[name] = *value;
    }
    return out;
}

// The static list lets list() return a reference that stays valid when the key is absent.
const Json& emptyList() {
    static const Json empty = Json::array();
    return empty;
}

}  // namespace

// Replaces the state from a whole reply. Missing parts become empty objects, empty lists or null,
// so nothing of an earlier player remains in the branches written here.
void PlayerState::setUserData(const Json& userData) {
    const Json empty = Json::object();
    const Json* userObject = plat::field(userData, "user");
    const Json& source = userObject ? *userObject : empty;
    const Json* azitObject = plat::field(source, "azitPointer");
    const Json* charObject = plat::field(source, "currentCharacterPointer");

    Json user = copyFields(source, kUserFields);
    // Items is forced to be an object, so code that looks up an item by name has a map to search.
    if (!user.contains("items") || !user["items"].is_object()) user["items"] = Json::object();
    if (azitObject) {
        const Json* level = plat::field(*azitObject, "level");
        // The found row points into this local table, so the table has to live until maxFate is
        // copied.
        const Json levels = boxes_.tableRows("json_azitlevelinfo");
        const Json* row = level ? findTable(levels, "level", *level) : nullptr;
        // Maximum stamina is not among the copied fields but comes from the azit level's table
        // row. Without a matching row the key stays absent and getMaxStamina gives 0.
        if (const Json* maxFate = row ? plat::field(*row, "maxFate") : nullptr) user["max_stamina"] = *maxFate;
    }
    data_["user"] = std::move(user);
    data_["azit"] = azitObject ? copyFields(*azitObject, kAzitFields) : Json::object();
    data_["char"] = charObject ? copyFields(*charObject, kCharFields) : Json::object();
    const Json* equipment = plat::field(userData, "equipment");
    data_["equipments"] = equipment && equipment->is_array() ? *equipment : Json::array();
    // The stages come from the current hero's record in the reply, but are kept as a branch of
    // their own beside it.
    const Json* stages = charObject ? plat::field(*charObject, "stages") : nullptr;
    data_["stages"] = stages && stages->is_array() ? *stages : Json::array();
    const Json* configs = plat::field(source, "configs");
    data_["configs"] = configs ? *configs : Json();
    Json chars = Json::object();
    for (int code : kCharacterCodes) {
        // Heroes arrive as separate fields, such as "char20001", and are stored under "20001". A
        // code with no object gets no entry, which is how PlayerProgress recognises a locked hero.
        if (const Json* hero = plat::field(source, "char" + std::to_string(code)); hero && hero->is_object()) {
            chars[std::to_string(code)] = *hero;
        }
    }
    data_["chars"] = std::move(chars);
    const Json* time = plat::field(userData, "time");
    data_["time"] = time ? *time : Json();
    // Pairs the server time with the timer reading at its arrival. ServerClock adds the timer's
    // progress since then, so the two must be set together.
    data_["refreshedTimer"] = runtime_.app().getTimer();
    // Mails are not read from this reply, so a list already held survives the reload.
    if (!data_.contains("mails")) data_["mails"] = Json::array();
    loggedIn_ = true;
}

// The login flag goes back together with the data, so undoing a first load also leaves the player
// logged out.
void PlayerState::restore(Snapshot before) {
    data_ = std::move(before.data);
    loggedIn_ = before.loggedIn;
}

const Json* PlayerState::user() const {
    const Json* u = plat::field(data_, "user");
    return u && u->is_object() ? u : nullptr;
}

std::optional<double> PlayerState::userNumber(const char* key) const {
    const Json* u = user();
    if (!u) return std::nullopt;
    // Looked up by view: the currency bar asks every second, and a key as long
    // as "stamina_chargedAt" would otherwise be a new string each time.
    auto found = u->find(std::string_view(key));
    if (found == u->end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

std::optional<std::string> PlayerState::getUserId() const {
    const Json* u = user();
    const Json* id = u ? plat::field(*u, "objectId") : nullptr;
    if (!id || !id->is_string()) return std::nullopt;
    return id->get<std::string>();
}

// A missing count is taken as 0, so the first call then writes 1.
void PlayerState::increaseStamina() { data_["user"]["stamina"] = getStamina().value_or(0) + 1; }
void PlayerState::setChargedAt(double seconds) { data_["user"]["stamina_chargedAt"] = seconds; }
void PlayerState::setCash(double amount) { data_["user"]["cash"] = amount; }

double PlayerState::getBrewNum() const {
    const Json* u = user();
    const Json* items = u ? plat::field(*u, "items") : nullptr;
    const Json* brew = items ? plat::field(*items, "brew") : nullptr;
    return brew && brew->is_number() ? brew->get<double>() : 0;
}

Json PlayerState::getIfShowedEvent(const std::optional<int>& id) {
    Json& marks = data_["user"]["ifShowedEvent"];
    // Repairs a missing or malformed map in place, so this getter can change the state.
    // markShowedEvent relies on it before indexing the map.
    if (!marks.is_object()) marks = Json::object();
    if (!id) return marks;
    const Json* mark = plat::field(marks, std::to_string(*id));
    return mark ? *mark : Json();
}

bool PlayerState::markShowedEvent(int id, bool value) {
    Json current = getIfShowedEvent(id);
    // An unset mark is null, not false, so setting it to false for the first time still writes and
    // returns true.
    if (current.is_boolean() && current.get<bool>() == value) return false;
    data_["user"]["ifShowedEvent"][std::to_string(id)] = value;
    return true;
}

const Json& PlayerState::list(const char* key) const {
    const Json* found = plat::field(data_, key);
    return found ? *found : emptyList();
}

void PlayerState::deleteMail(const std::string& objectId) {
    Json& mails = data_["mails"];
    if (!mails.is_array()) return;
    // Runs from the end because erasing shifts the later entries down; every mail with this id is
    // removed, duplicates included.
    for (std::size_t i = mails.size(); i-- > 0;) {
        const Json* id = plat::field(mails[i], "objectId");
        if (id && id->is_string() && id->get<std::string>() == objectId) mails.erase(i);
    }
}

}  // namespace ov
