/*
 * Looks up a hero's base row and action rows in settings tables that HeroTables loads on demand.
 * The two getters share one caching template, and the free functions reach the tables through
 * those getters. References handed out point into the HeroTables object, so it must outlive them.
 */
#include "actors/heroes/heroactionrows.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/app/error.h"

namespace ov {

namespace {

template <typename Table>
const Table& tableIn(std::map<std::string, std::unique_ptr<Table>>& loaded, const std::string& resourceDirectory) {
    // Indexing makes an empty slot for a new folder; if load throws, the slot stays empty and the
    // next call tries again.
    auto& table = loaded[resourceDirectory];
    if (!table) table = std::make_unique<Table>(Table::load(resourceDirectory));
    return *table;
}

}  // namespace

const charbasesetting& HeroTables::bases(const std::string& resourceDirectory) {
    return tableIn(bases_, resourceDirectory);
}

const charbattlesetting& HeroTables::actions(const std::string& resourceDirectory) {
    return tableIn(actions_, resourceDirectory);
}

double heroHyperChargeCount(HeroTables& tables, const std::string& resourceDirectory, int charNo) {
    const charBaseRow* row = tables.bases(resourceDirectory).getCharTable(charNo);
    plat::check(row != nullptr, "no character base row for " + std::to_string(charNo));
    return row->hyperChargeCount;
}

std::map<std::string, actionRowRef> heroActionRows(HeroTables& tables, const std::string& resourceDirectory,
                                                   int characterId, bool melee) {
    std::vector<std::pair<std::string, std::string>> names;  // the hero's name, the row's name
    if (melee) {
        for (const char* n : {"atk1", "atk2", "atk3", "atk4"}) names.emplace_back(n, n);
    } else {
        names.emplace_back("atk", "atk");
    }
    for (const char* n : {"skill1", "skill2", "skill3", "hyper"}) names.emplace_back(n, n);
    // The one name that differs from its row's spelling; the comparison below is case sensitive.
    names.emplace_back("jumpAtk", "jumpatk");
    std::map<std::string, actionRowRef> out;
    const auto rows = tables.actions(resourceDirectory).getCharTable(characterId);
    for (const auto& [name, rowName] : names) {
        // The first row with the name wins; later duplicates are ignored.
        for (const auto& row : rows) {
            if (row->attackName == rowName) {
                out[name] = row;
                break;
            }
        }
    }
    return out;
}

}  // namespace ov
