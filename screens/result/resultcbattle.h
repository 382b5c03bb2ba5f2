#pragma once
// The consecutive-battle banner of the result screen: the battle's banner on
// this screen's sheet, built with no battle manager, so its stop button only
// ends the run and hides it.

#include <memory>

#include "battle/hud/cbattle.h"
#include "battle/hud/hudgateway.h"
#include "screens/result/resultbanner.h"

namespace ov {

// Made before the banner, which keeps a reference to it.
struct ResultBannerGateway {
    explicit ResultBannerGateway(ModuleNetwork& network) : hudGateway(network) {}
    NetworkHudGateway hudGateway;
};

class ResultCBattle : private ResultBannerGateway, public cbattle, public ResultBanner {
public:
    ResultCBattle(GameContext& context, ModuleNetwork& network);

    void initialize() override { cbattle::initialize(nullptr); }
    bool refresh() override { return cbattle::refresh(); }
    std::shared_ptr<plat::Group> group() const override { return playscenebase::display_obj(); }
    void off() override { playscenebase::off(); }
    void removeAll() override { cbattle::removeAll(); }
};

}  // namespace ov
