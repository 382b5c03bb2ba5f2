/*
 * Compares the free places in the bag with the places asked for and either answers at once or puts
 * the question to the player. An unknown need raises an error before any comparison, even when the
 * bag has plenty of room.
 */
#include "online/gateway/checkinventory.h"

#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "online/records/record_fields.h"
#include "platform/app/error.h"

namespace ov {

using plat::Json;

namespace {

double placesNeeded(const Json& need) {
    if (need.is_number()) return need.get<double>();
    if (need == "play") return 5;
    if (need == "randomBox") return 1;
    if (need == "10RandomBox") return 10;
    plat::raise("unknown bag need " + plat::toText(need));
}

std::string withCount(std::string text, double count) {
    auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, plat::numberToText(count));
    return text;
}

}  // namespace

void CheckInventory::check(const Json& need, std::function<void(bool)> callback) {
    const double used = static_cast<double>(network_.inventory().getCharInven().size());
    const double size = numberIn(network_.getChar(), "maxInventoryCount");
    const double needed = placesNeeded(need);
    // With 98 of 100 places used, "randomBox" passes (2 >= 1), while "play" (2 < 5) brings up the
    // question with 5 in its text. An exact fit passes.
    if (size - used >= needed) {
        if (callback) callback(true);
        return;
    }
    const bool korean = network_.getLanguage() == 1;
    const std::string title = korean ? "가방이 가득 찼습니다!" : "Your Equip bag is full !!";
    const std::string message = korean
                                    ? "최소 %s칸의 여유공간이 필요합니다.\n 가방을 정리하시겠습니까?"
                                    : "A minimum of %s spaces is required.\nWould you like to organize your Equip Bag?";
    GatewayUi& ui = network_.ui();
    ui.showYesNoPopup(title, withCount(message, needed),
                      [&ui, callback] {
                          ui.gotoScene("scene.equipscene.equipscene");
                          if (callback) callback(false);
                      },
                      {});
    // Stands outside the Yes handler, so the consecutive battle is cancelled whichever answer is
    // given.
    network_.session().cancelConsecutiveBattle();
}

}  // namespace ov
