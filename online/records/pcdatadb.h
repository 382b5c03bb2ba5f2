#pragma once
// pcdatadb: every hero's numbers. Per hero a base record (level row, passive
// skills, skill values), the sums over its worn items, and on request the
// final stats (finalData) with the damage ranges of its three attack kinds.

#include <map>

#include "platform/json/json_util.h"

namespace ov {

class InventoryDb;
class RecordSource;

class PcDataDb {
public:
    PcDataDb(RecordSource& source, InventoryDb& inventory) : source_(source), inventory_(inventory) {}

    // chars: hero number as text to the server's hero object (absent when not
    // owned). Worn references in it are replaced by the full item records.
    void initialize(plat::Json& chars);
    void refreshBaseData(plat::Json& record);
    void refreshEquipsData(plat::Json& base, plat::Json& serverCharacter, plat::Json& sums);

    // 0 for the current character.
    plat::Json getEquips(int code = 0) const;
    plat::Json getStats(int code = 0) const;
    plat::Json getAddStats(int code = 0) const;
    plat::Json getFinalData(int code = 0) const;

    int currentCharacter() const { return currentCharacter_; }

private:
    int codeOr(int code) const { return code ? code : currentCharacter_; }

    RecordSource& source_;
    InventoryDb& inventory_;
    int currentCharacter_ = 0;
    std::map<int, plat::Json> baseDatas_;
    std::map<int, plat::Json> equipTables_;
    std::map<int, plat::Json> equipAdds_;
};

}  // namespace ov
