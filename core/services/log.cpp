/*
 * Turns an event record into one JSON POST to the log service. log() checks the record and the
 * configuration, buildRecord() strips and extends the caller's fields, and the HTTP client gets
 * the result. The helpers read the device, the shared state and the player afresh for each record.
 * The answer is only printed to the console.
 */
#include "core/services/log.h"

#include "core/console.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/main.h"
#include "platform/net/http.h"
#include "platform/runtime/runtime.h"

namespace ov::remotelog {

namespace {

using plat::Json;

// Secrets a request may carry that must never leave for the log service.
const char* const kPrivateKeys[] = {"receipt", "couponNum"};

// Works on the value in place and recurses through nested objects and arrays, so a private key is
// removed at any depth. The keys are erased before the loop over the same object, since erasing
// during it would upset the iteration.
void dropPrivateFields(Json& value) {
    if (value.is_object()) {
        for (const char* key : kPrivateKeys) value.erase(key);
        for (auto& [k, v] : value.items()) dropPrivateFields(v);
    } else if (value.is_array()) {
        for (Json& v : value) dropPrivateFields(v);
    }
}

// Touches only records whose top-level name is "startGame" or "endGame", and only a numeric
// params.stageId; text stays as it is.
void stageIdAsText(Json& record) {
    const Json* name = plat::field(record, "name");
    if (!name || !(*name == "startGame" || *name == "endGame")) return;
    // Checked with contains() first, because operator[] would add a null "params" to a record
    // without one.
    Json* params = record.contains("params") ? &record["params"] : nullptr;
    if (params && params->is_object() && params->contains("stageId") && (*params)["stageId"].is_number()) {
        (*params)["stageId"] = plat::toText((*params)["stageId"]);
    }
}

Json deviceMetaData(plat::Runtime& runtime) {
    plat::Device& device = runtime.device();
    if (device.isSimulator()) return {{"deviceOS", "simulator " + device.model()}};
    return {{"gameName", "Ostravine"}, {"gameVersion", device.appVersion()}, {"deviceOS", device.model()}};
}

// Leaves the key out when there is no value, so an unknown amount can be told from a real 0.
void putIfSet(Json& target, const char* key, const std::optional<double>& value) {
    if (value) target[key] = *value;
}

// Works without a player too: the character is then kDefaultHero and userId is absent.
Json metaData(const LogSources& sources) {
    Json meta = Json::object();
    int hero = kDefaultHero;
    if (const GatewayView* player = sources.player) {
        if (auto id = player->getUserId()) meta["userId"] = *id;
        hero = player->getCurrentCharacter();
    }
    meta["character"] = hero;
    if (sources.state.SERVER_TARGET) meta["targetServer"] = *sources.state.SERVER_TARGET;
    meta["version"] = VERSION_NAME;
    return meta;
}

Json assets(const GatewayView* player) {
    Json a = Json::object();
    if (!player) return a;
    const GatewayView& g = *player;
    putIfSet(a, "dia", g.getCash());
    putIfSet(a, "fate", g.getStamina());
    putIfSet(a, "gold", g.getGold());
    putIfSet(a, "e_stone", g.getEStone());
    putIfSet(a, "skillPoint", g.getSkillPoint());
    return a;
}

void networkListener(const plat::HttpEvent& event) {
    if (event.isError) {
        consolePrint("log: a network error occurred " + event.errorText);
    } else {
        consolePrint("log: " + event.response);
    }
}

}  // namespace

// The record must be an object, which log() checks first, because setting a key on an array or a
// string throws. The added fields replace any the caller gave under the same names.
Json buildRecord(const LogSources& sources, Json record) {
    dropPrivateFields(record);
    stageIdAsText(record);
    record["deviceMetaData"] = deviceMetaData(sources.runtime);
    record["metaData"] = metaData(sources);
    record["assets"] = assets(sources.player);
    return record;
}

void log(const LogSources& sources, Json record) {
    if (!record.is_object()) {
        consolePrint("log: not a record, nothing sent");
        return;
    }
    plat::Runtime& runtime = sources.runtime;
    plat::HttpClient* http = runtime.http();
    const plat::Settings& settings = runtime.settings();
    std::string endpoint = settings.text("remoteLog.endpoint");
    std::string token = settings.text("remoteLog.token");
    // Without a client, an endpoint or a token, logging is off and the record is dropped silently.
    if (!http || endpoint.empty() || token.empty()) return;
    plat::HttpRequest request;
    request.method = "POST";
    // The parts are joined as they stand, so the endpoint setting should not end in a slash.
    request.url = endpoint + "/inputs/" + token + "/tag/http/";
    request.body = buildRecord(sources, std::move(record)).dump();
    http->request(runtime.app().lifetime(), std::move(request), networkListener);
}

}  // namespace ov::remotelog
