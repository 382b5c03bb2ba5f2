#pragma once
// inventorydb: turns the backend's equipment objects into full item records
// (equipItem) from the four equipment tables, keeps the bag's list of them,
// and answers the bag screens' questions about it.

#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace ov {

class RecordSource;

class InventoryDb {
public:
    static constexpr int kAnyCharacter = 20000;

    explicit InventoryDb(RecordSource& source) : source_(source) {}

    // Rebuilds the bag from the gateway's equipment list.
    void initialize();
    // One record per server object, in the same order.
    plat::Json loadEquipments(const plat::Json& objects);
    // One record from a server-like object; the bag is left alone (previews).
    plat::Json fillData(const plat::Json& object);

    // The bag's record with that objectId, or null.
    plat::Json* getItemByIDX(const std::string& objectId);
    // The definition row of an equipment number (number or numeric text);
    // raises when there is none.
    plat::Json& getItemInfoByNo(const plat::Json& equipNo);

    // The current character's items of a slot, best first; sorts the bag.
    plat::Json getTabItems(int slot);
    // Reorders the bag: "level" (fortify level, highest first, then grade
    // rank) or "rank" (grade rank, best first, then level); any other kind
    // leaves it as it is. The bag's next getTabItems sorts it again.
    void sort(const std::string& kind);
    // Every item the current character may wear, in reverse bag order.
    plat::Json getCharInven() const;
    // One page of a list; a page past the end is lowered and written to
    // state["currentPage"].
    static plat::Json getPageItems(const plat::Json& list, int page, int perPage, plat::Json& state);
    static std::optional<int> getPageByIdx(const plat::Json& list, const std::string& objectId, int perPage);
    // Items of the list that may serve as transcend materials for target.
    static plat::Json getTranscendMaterials(const plat::Json& list, const plat::Json& target);

    const plat::Json& equipments() const { return equipments_; }

private:
    void loadTables();
    bool wearable(const plat::Json& item) const;

    RecordSource& source_;
    bool tablesLoaded_ = false;
    plat::Json baseInfo_, gradeInfo_, qualityInfo_, levelInfo_;
    plat::Json equipments_ = plat::Json::array();
};

}  // namespace ov
