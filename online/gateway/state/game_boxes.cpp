/*
 * Reads and writes two named storage boxes of the runtime. Changes to a box and saving it are
 * separate steps: setBox needs a later saveBox, and setting or clearing the resource version needs
 * saveResourceBox.
 */
#include "online/gateway/state/game_boxes.h"

#include "platform/runtime/runtime.h"

namespace ov {

using plat::Json;

plat::Box& GameBoxes::getBox() { return runtime_.boxes().box("ostravine"); }
plat::Box& GameBoxes::resourceBox() { return runtime_.boxes().box("resource"); }
void GameBoxes::setBox(const std::string& key, Json value) { getBox().set(key, std::move(value)); }
void GameBoxes::saveBox() { getBox().save(); }

Json GameBoxes::tableRows(const std::string& key) {
    std::optional<Json> entry = getBox().get(key);
    // rows points into entry, so entry must outlive it. A missing "data" or one that is not a list
    // gives an empty array.
    const Json* rows = entry ? plat::field(*entry, "data") : nullptr;
    return rows && rows->is_array() ? *rows : Json::array();
}

Json GameBoxes::getAdventOpenNo() { return getBox().get("adventopenno").value_or(Json()); }

std::optional<double> GameBoxes::getResourceVersion() {
    std::optional<Json> version = resourceBox().get("resourceVersion");
    // A stored value that is not a number reads as no version.
    if (!version || !version->is_number()) return std::nullopt;
    return version->get<double>();
}

void GameBoxes::setResourceVersion(double version) { resourceBox().set("resourceVersion", version); }
void GameBoxes::clearResourceVersion() { resourceBox().erase("resourceVersion"); }
void GameBoxes::saveResourceBox() { resourceBox().save(); }

}  // namespace ov
