#pragma once
// The game's HeroData: the gateway's character database, tables and language.

#include "actors/heroes/herodata.h"

namespace ov {

class ModuleNetwork;

class NetworkHeroData : public HeroData {
public:
    explicit NetworkHeroData(ModuleNetwork& network) : network_(network) {}
    plat::Json finalData(int charNo) override;
    plat::Json equips(int charNo) override;
    plat::Json tableRows(const std::string& key) override;
    int language() override;

private:
    ModuleNetwork& network_;
};

}  // namespace ov
