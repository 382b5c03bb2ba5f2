/*
 * Reads a language and server choice from JSON, drops values outside the known ones and passes the
 * rest to the gateway.
 */
#include "core/startchoice.h"

#include "core/gateway_view.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/box.h"

namespace ov {

namespace {

// Gives nothing for a missing or non-numeric field; a fraction is cut off, so 2.7 becomes 2.
std::optional<int> whole(const plat::Json& record, const char* name) {
    const plat::Json* value = plat::field(record, name);
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<int>();
}

}  // namespace

StartChoice readStartChoice(const plat::Json& record) {
    StartChoice choice{whole(record, "language"), whole(record, "server")};
    // Each field is judged alone: a valid language survives an unknown server.
    if (choice.language != kLanguageKorean && choice.language != kLanguageEnglish) choice.language.reset();
    if (choice.server != kServerAsia && choice.server != kServerGlobal) choice.server.reset();
    return choice;
}

void applyStoredChoice(plat::Runtime& runtime, GatewayView& gateway) {
    std::optional<plat::Json> stored = gateway.getBox().get("selectServer");
    const plat::Json* unattended = runtime.settings().find("development.startChoice");
    if (!stored && !unattended) return;
    // A stored record wins as a whole; the setting does not fill in fields it lacks.
    const StartChoice choice = readStartChoice(stored ? *stored : *unattended);
    if (choice.language) gateway.setLanguage(*choice.language);
    if (choice.server) gateway.setServerLocation(*choice.server);
}

}  // namespace ov
