#pragma once
// advent: the advent list (stage type 5), a kind of the adventure list that
// lists the stages of the open advent only.

#include "screens/stages/mapselect.h"

namespace ov {

class Advent : public MapSelect {
public:
    explicit Advent(StageListContext context);
    const char* displayName() const override { return "advent"; }

    void initialize() override;
    void show(const std::optional<plat::Json>& stageId) override;
    using MapSelectBase::show;
    // Reads the open advent number ("adventopenno") again.
    void refreshAdventNo();
    plat::Json getActiveStages() override;
    void refreshDes() override;
    double adventNo() const { return adventNo_; }

protected:
    void refreshTitles() override;
    void refreshTab() override;

private:
    double adventNo_ = 0;
};

}  // namespace ov
