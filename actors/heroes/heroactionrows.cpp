#include "actors/heroes/heroactionrows.h"

#include <vector>

#include "platform/app/error.h"

namespace ov {

namespace {

struct RowValues {
    int characterId, actionID;
    const char* attackName;
    int increaseType, skillID, attackType, actionType;
    double hyperCharge, pushX, pushY, stiff;
};

// The battle action rows of the four heroes (20004 plays with those of 20002).
constexpr RowValues kRows[] = {
    {20001, 1, "atk1", 0, 0, 1, 1, 1, 1, 0, 500},      {20001, 2, "atk2", 0, 0, 1, 1, 1, 1, 0, 500},
    {20001, 3, "atk3", 0, 0, 1, 2, 1, 2, 6, 500},      {20001, 4, "atk4", 0, 0, 1, 3, 2, 8, 4, 700},
    {20001, 5, "skill1", 1, 5, 1, 3, 2, 10, 6, 800},   {20001, 6, "skill2", 1, 6, 1, 2, 2, 4, 0, 600},
    {20001, 7, "skill3", 1, 4, 1, 0, 0, 0, 0, 0},      {20001, 8, "hyper", 2, 7, 1, 3, 0, 12, 8, 1000},
    {20001, 9, "jumpatk", 0, 0, 1, 1, 1, 2, 0, 400},   {20002, 1, "atk", 0, 0, 2, 1, 1, 2, 0, 400},
    {20002, 2, "skill1", 1, 10, 2, 2, 2, 6, 4, 600},   {20002, 3, "skill2", 1, 1, 2, 1, 1, 0, 0, 300},
    {20002, 4, "skill3", 1, 11, 2, 3, 2, 12, 2, 800},  {20002, 5, "hyper", 2, 12, 2, 1, 0, 4, 0, 300},
    {20002, 6, "jumpatk", 0, 0, 2, 1, 1, 2, 0, 400},   {20003, 1, "atk1", 0, 0, 1, 1, 1, 2, 0, 500},
    {20003, 2, "atk2", 0, 0, 1, 1, 1, 2, 0, 500},      {20003, 3, "atk3", 0, 0, 1, 2, 1, 3, 6, 500},
    {20003, 4, "atk4", 0, 0, 1, 3, 2, 10, 4, 700},     {20003, 5, "skill1", 1, 3, 1, 3, 2, 10, 6, 800},
    {20003, 6, "skill2", 1, 5, 1, 2, 2, 2, 8, 600},    {20003, 7, "skill3", 1, 0, 1, 1, 2, 4, 0, 500},
    {20003, 8, "hyper", 2, 0, 1, 3, 0, 14, 8, 1000},   {20003, 9, "jumpatk", 0, 0, 1, 1, 1, 2, 0, 400},
};

struct BaseRow {
    int charNo;
    double hyperChargeCount;
};
constexpr BaseRow kBaseRows[] = {{20001, 30}, {20002, 35}, {20003, 30}, {20004, 35}};

std::vector<actionRowRef> rowsOf(int characterId) {
    // Shared: every hero of a battle reads the same row objects.
    static const std::vector<actionRowRef> all = [] {
        std::vector<actionRowRef> out;
        for (const RowValues& v : kRows) {
            auto row = std::make_shared<actionRow>();
            row->characterId = v.characterId;
            row->actionID = v.actionID;
            row->attackName = v.attackName;
            row->increaseType = v.increaseType;
            row->skillID = v.skillID;
            row->attackType = v.attackType;
            row->actionType = v.actionType;
            row->hyperCharge = v.hyperCharge;
            row->pushX = v.pushX;
            row->pushY = v.pushY;
            row->stiff = v.stiff;
            out.push_back(std::move(row));
        }
        return out;
    }();
    std::vector<actionRowRef> mine;
    for (const auto& row : all) {
        if (row->characterId == characterId) mine.push_back(row);
    }
    return mine;
}

}  // namespace

double heroHyperChargeCount(int charNo) {
    for (const BaseRow& row : kBaseRows) {
        if (row.charNo == charNo) return row.hyperChargeCount;
    }
    plat::raise("no character base row for " + std::to_string(charNo));
}

std::map<std::string, actionRowRef> heroActionRows(int characterId, bool melee) {
    std::vector<std::pair<std::string, std::string>> names;  // the hero's name, the row's name
    if (melee) {
        for (const char* n : {"atk1", "atk2", "atk3", "atk4"}) names.emplace_back(n, n);
    } else {
        names.emplace_back("atk", "atk");
    }
    for (const char* n : {"skill1", "skill2", "skill3", "hyper"}) names.emplace_back(n, n);
    names.emplace_back("jumpAtk", "jumpatk");
    std::map<std::string, actionRowRef> out;
    const auto rows = rowsOf(characterId);
    for (const auto& [name, rowName] : names) {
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
