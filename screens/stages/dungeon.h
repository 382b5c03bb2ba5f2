#pragma once
// dungeon: the secret-dungeon list (stage type 4), a kind of the adventure
// list with its own titles, tab labels and floor line.

#include "screens/stages/mapselect.h"

namespace ov {

class Dungeon : public MapSelect {
public:
    explicit Dungeon(StageListContext context);
    const char* displayName() const override { return "dungeon"; }

    void initialize() override;
    void show(const std::optional<plat::Json>& stageId) override;
    using MapSelectBase::show;
    void refreshDes() override;

protected:
    void refreshTitles() override;
    void refreshTab() override;
};

}  // namespace ov
