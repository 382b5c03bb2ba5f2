/*
 * Builds the table that drives the backend calls, along with the patches that write successful
 * replies into the player state. A patch gets the gateway, the reply's result and the request body
 * that was sent; the row around it decides on rebuild, currency bar, overlay, log and
 * continuation. A patch that throws has its writes to the state rolled back by takeIn, so it need
 * not undo them itself. The table is built on first use and searched by wire name.
 */
#include "online/gateway/cloud_catalogue.h"

#include "online/records/inventorydb.h"
#include "online/gateway/module_network.h"
#include "online/gateway/reply_shape.h"
#include "platform/app/error.h"

namespace ov {

using plat::Json;

namespace {

// Copies the named fields of the result that are present into target; the
// state's numbers must arrive as numbers in range.
void take(Json& target, const Json& result, std::initializer_list<const char*> names) {
    // All numbers are checked before the first field is copied, so a refused value cannot leave
    // target half updated: if gold is fine and cash is refused, gold keeps its old value too.
    for (const char* name : names) {
        const Json* value = plat::field(result, name);
        if (value && isNumericField(name)) checkCount(*value, name);
    }
    // A field missing from the result keeps its old value in target.
    for (const char* name : names) {
        if (const Json* value = plat::field(result, name)) target[name] = *value;
    }
}

Json& user(ModuleNetwork& n) { return n.data()["user"]; }
// The current hero is held twice, here and as an entry of chars; patches for skills and equipment
// write both so that the two agree.
Json& hero(ModuleNetwork& n) { return n.data()["char"]; }
// The current hero's entry in `chars`.
Json& heroEntry(ModuleNetwork& n) { return n.data()["chars"][std::to_string(n.getCurrentCharacter())]; }

// The check comes first so that a malformed result is refused before setUserData takes it in.
void wholeState(ModuleNetwork& n, const Json& result, const Json&) {
    checkUserData(result);
    n.player().setUserData(result);
}
// The new state sits under user, beside the items meant for the continuation. Without a user field
// the player state stays as it is.
void boxOpened(ModuleNetwork& n, const Json& result, const Json&) {
    if (const Json* u = plat::field(result, "user")) {
        checkUserData(*u);
        n.player().setUserData(*u);
    }
}
void allMailsTaken(ModuleNetwork& n, const Json& result, const Json&) {
    checkUserData(result);
    n.player().setUserData(result);
    n.player().deleteAllMail();
}
void stamina(ModuleNetwork& n, const Json& result, const Json&) { take(user(n), result, {"stamina"}); }
void skillsChanged(ModuleNetwork& n, const Json& result) {
    take(hero(n), result, {"skill_point", "skills"});
    take(heroEntry(n), result, {"skill_point", "skills"});
}
void skillLevelled(ModuleNetwork& n, const Json& result, const Json&) {
    take(user(n), result, {"gold"});
    skillsChanged(n, result);
}
void skillsReset(ModuleNetwork& n, const Json& result, const Json&) {
    take(user(n), result, {"gold", "cash"});
    skillsChanged(n, result);
}
// The reply is not read: the item is found in the local inventory by the equipId that was sent,
// and slot 2 gives the key equipSlot2. A missing field or an unknown item changes nothing and
// raises no error.
void equipped(ModuleNetwork& n, const Json&, const Json& body) {
    const Json* id = plat::field(body, "equipId");
    const Json* slot = plat::field(body, "equipSlot");
    if (!id || !id->is_string() || !slot) return;
    const Json* item = n.inventory().getItemByIDX(id->get<std::string>());
    if (!item) return;
    const std::string key = "equipSlot" + plat::toText(*slot);
    hero(n)[key] = *item;
    heroEntry(n)[key] = *item;
}
// The result is a whole hero record that replaces the old one. Its own code picks the entry in
// chars, so code 3 replaces the entry with key 3.
void unequipped(ModuleNetwork& n, const Json& result, const Json&) {
    hero(n) = result;
    if (const Json* code = plat::field(result, "code")) n.data()["chars"][plat::toText(*code)] = result;
}
// The equipment list is replaced whole, not merged, which is how items that are gone disappear. A
// reply without a list leaves the old one.
void bagChanged(ModuleNetwork& n, const Json& result, const Json&) {
    take(user(n), result, {"gold"});
    if (const Json* list = plat::field(result, "equipments")) n.data()["equipments"] = *list;
}
void evolved(ModuleNetwork& n, const Json& result, const Json& body) {
    take(user(n), result, {"e_stone"});
    bagChanged(n, result, body);
}
void cashAndStamina(ModuleNetwork& n, const Json& result, const Json&) { take(user(n), result, {"cash", "stamina"}); }
// Anything but an array becomes an empty list, so mails is an array after this patch.
void mails(ModuleNetwork& n, const Json& result, const Json&) {
    n.data()["mails"] = result.is_array() ? result : Json::array();
}
void goldBought(ModuleNetwork& n, const Json& result, const Json&) {
    take(user(n), result, {"buygold_count", "gold", "cash"});
}
void cashBought(ModuleNetwork& n, const Json& result, const Json&) {
    take(user(n), result, {"cash", "flatRateDayCount"});
}
void packageBought(ModuleNetwork& n, const Json& result, const Json&) { take(hero(n), result, {"package_lv"}); }
void brewBought(ModuleNetwork& n, const Json& result, const Json&) { take(user(n), result, {"items"}); }
void packageReceived(ModuleNetwork& n, const Json& result, const Json&) {
    take(hero(n), result, {"package_lv"});
    take(user(n), result, {"cash"});
}
// Cash that is not a number is passed over here, where take would check the value first.
void stagesReset(ModuleNetwork& n, const Json& result, const Json&) {
    if (const Json* cash = plat::field(result, "cash"); cash && cash->is_number())
        n.player().setCash(cash->get<double>());
    if (const Json* list = plat::field(result, "stages")) n.progress().setStages(*list);
}
void stagesChecked(ModuleNetwork& n, const Json& result, const Json&) {
    if (const Json* list = plat::field(result, "stages")) n.progress().setStages(*list);
}
void diaryUnlocked(ModuleNetwork& n, const Json& result, const Json&) {
    take(n.data()["azit"], result, {"diary_info"});
    take(user(n), result, {"cash"});
}
// The reply's count is kept as buygold_count, the field that goldBought fills as well.
void goldCount(ModuleNetwork& n, const Json& result, const Json&) {
    if (const Json* count = plat::field(result, "count")) user(n)["buygold_count"] = *count;
}
void giftTaken(ModuleNetwork& n, const Json& result, const Json&) {
    take(user(n), result, {"gold", "cash"});
    if (const Json* fate = plat::field(result, "fate")) user(n)["stamina"] = *fate;
}
// The bag size is stored with the hero and the cash with the user. expandInventory compares this
// size with kBagCap before it sends the next request.
void bagExpanded(ModuleNetwork& n, const Json& result, const Json&) {
    take(hero(n), result, {"maxInventoryCount"});
    take(user(n), result, {"cash"});
}

std::vector<CloudRow> makeCatalogue() {
    using O = Overlay;
    using E = OnServerError;
    using L = LogAs;
    using H = Hands;
    std::vector<CloudRow> rows;
    // The returned reference points into rows and holds only until the next row is added, since a
    // growing vector may move its elements. Finish the changes to one row before adding another.
    auto row = [&rows](std::string name, std::vector<std::string> fields, Patch patch, bool rebuild, bool bar,
                       H hands) -> CloudRow& {
        CloudRow r;
        r.wireName = std::move(name);
        r.fields = std::move(fields);
        r.patch = patch;
        r.rebuild = rebuild;
        r.refreshBar = bar;
        r.hands = hands;
        rows.push_back(std::move(r));
        return rows.back();
    };
    // Sets what the reads share, which is no log record. Error handling stays a choice:
    // getUser_client can be repeated, while afterLogin leads to a restart.
    auto read = [](CloudRow& r, O overlay, E onError) {
        r.overlay = overlay;
        r.onError = onError;
        r.log = L::No;
    };

    read(row("getUser_client", {}, wholeState, true, false, H::Record), O::Normal, E::Repeat);
    read(row("afterLogin", {}, wholeState, true, false, H::Record), O::None, E::Restart);
    // The refresh shows and hides its own overlay around the downloads.
    read(row("getDataInfo", {}, nullptr, false, false, H::Result), O::None, E::Repeat);
    read(row("getServerVersion", {}, nullptr, false, false, H::Result), O::None, E::Repeat);
    row("startGame", {"stageId"}, stamina, false, false, H::Result).stageIdAsText = true;
    {
        CloudRow& r = row("endGame",
                          {"stageId", "earnedGold", "earnedExp", "gotItems", "handBonus", "gradeCount", "itemExpBonus"},
                          nullptr, false, false, H::Result);
        r.stageIdAsText = true;
        r.vibrates = true;
        r.hide = HideAt::SuccessOnly;
    }
    row("skillLvUp", {"skill"}, skillLevelled, true, true, H::Response);
    row("skillReset", {}, skillsReset, true, true, H::Response).log = L::NameOnly;
    row("equipEquipment", {"equipId", "equipSlot"}, equipped, true, false, H::Record).onError = E::Repeat;
    row("unequipEquipment", {"equipSlot"}, unequipped, true, false, H::Record).onError = E::Repeat;
    row("setCurrentCharacter", {"character"}, wholeState, true, false, H::Record);
    row("sellEquipment", {"equipId"}, bagChanged, true, false, H::Record);
    row("sellItems", {"equipIds"}, bagChanged, true, false, H::Record);
    // "evoloveEquipment": kept as the backend spells it.
    for (const char* name : {"reinforceEquipment", "evoloveEquipment", "transcendEquipment"}) {
        // The three rows share equipId. Evolving sends no materialIds, and its patch takes e_stone
        // on top of what the other two take.
        std::vector<std::string> fields = {"equipId"};
        if (std::string(name) != "evoloveEquipment") fields.push_back("materialIds");
        CloudRow& r =
            row(name, fields, std::string(name) == "evoloveEquipment" ? evolved : bagChanged, true, false, H::Record);
        r.overlay = O::Equipment;
        // Reinforcing keeps the overlay up through patch and rebuild; the other two drop it once
        // an answer is in.
        if (std::string(name) == "reinforceEquipment") r.hide = HideAt::AfterPatch;
    }
    row("staminaPurchase", {"productId"}, cashAndStamina, false, true, H::Response);
    read(row("mailBox_getMails", {}, mails, false, false, H::Result), O::Normal, E::Repeat);
    row("mailBox_receive", {"messageId"}, wholeState, true, false, H::Response);
    row("mailBox_receiveAll", {}, allMailsTaken, true, false, H::Response).log = L::NameOnly;
    row("randomBox_high", {"productId"}, boxOpened, true, false, H::Items).receivedLog = "randomBox_high_received";
    row("randomBox_twitter", {}, boxOpened, true, false, H::Items).receivedLog = "randomBox_twitter_received";
    row("goldPurchase", {"count"}, goldBought, false, true, H::Result);
    row("cashPurchase", {"productId", "receipt"}, cashBought, false, true, H::Record);
    row("lvPkgPurchase", {"receipt"}, packageBought, false, true, H::Record);
    row("brewPurchase", {"receipt"}, brewBought, false, false, H::Record);
    row("lvPkgReceive", {"productId"}, packageReceived, false, true, H::Nothing);
    row("resetStageRunCount", {"stageId"}, stagesReset, false, true, H::Nothing);
    row("rebirth", {"ifFast"}, wholeState, true, false, H::Record);
    row("unlockDiaryWithCash", {"diaryId"}, diaryUnlocked, false, true, H::Record);
    read(row("checkResetStages", {}, stagesChecked, false, true, H::Record), O::Normal, E::Repeat);
    {
        CloudRow& r = row("checkBuyGoldCount", {}, goldCount, false, false, H::Record);
        r.onError = E::Repeat;
        r.log = L::NameOnly;
    }
    row("getFreeGift", {"giftNum"}, giftTaken, false, true, H::Record);
    row("refreshIfShowedEvent", {"ifShowedEvent"}, nullptr, false, false, H::Record).log = L::No;
    row("openCharacter", {"openCode"}, wholeState, true, true, H::Record).hide = HideAt::BeforeTransport;
    row("getCoupon", {"couponNum"}, nullptr, false, false, H::Result).hide = HideAt::BeforeTransport;
    row("expandInventory", {}, bagExpanded, false, false, H::Nothing).hide = HideAt::BeforeTransport;
    return rows;
}

}  // namespace

const std::vector<CloudRow>& cloudCatalogue() {
    // Built once and kept until the program ends, so a row's address stays valid while a request
    // is under way or an alert waits for its button.
    static const std::vector<CloudRow> rows = makeCatalogue();
    return rows;
}

const CloudRow& cloudRow(const std::string& wireName) {
    for (const CloudRow& row : cloudCatalogue()) {
        if (row.wireName == wireName) return row;
    }
    plat::raise("no cloud function " + wireName);
}

}  // namespace ov
