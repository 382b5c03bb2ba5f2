#pragma once
// hunt: the hunt results window, one row per run in a scrolling list. Every
// stage list builds it hidden; no screen opens it, since the game has no
// backend call for hunts.

#include <memory>
#include <vector>

#include "core/ui/uibase.h"
#include "screens/hunt/huntresult.h"

namespace plat {
class Input;
}

namespace ov {

class ModuleNetwork;

class Hunt : public UIBase {
public:
    static constexpr double kRowStep = 330, kRowX = 100;

    Hunt(GameContext& context, ModuleNetwork& network, plat::Input& input);
    const char* displayName() const override { return "hunt"; }

    void initialize() override;
    // A fresh list with a row per run record, then the window shows.
    void showResult(const plat::Json& runs);
    void off() override;
    void removeAll() override;

    const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::shared_ptr<HuntResult>>& rows() const { return rows_; }

private:
    void newList();
    void dropRows();

    ModuleNetwork& network_;
    plat::Input& input_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    std::vector<std::shared_ptr<HuntResult>> rows_;
};

}  // namespace ov
