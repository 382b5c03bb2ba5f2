#pragma once
// weekday: the weekly list (stage type 2): the dungeon of the server's
// weekday and the Forest of Evolution, on two tabs. It fetches fresh stage
// records every time it is shown, since the entries reset each day.

#include <array>
#include <memory>
#include <string>

#include "screens/common/contentlock.h"
#include "screens/stages/mapselectbase.h"

namespace ov {

// The dungeon of a weekday (1 Sunday .. 7), by language.
const std::string& weekdayDungeonName(int weekDay, bool english);

class WeekDay : public MapSelectBase {
public:
    static constexpr int kTabs = 2;

    explicit WeekDay(StageListContext context);
    const char* displayName() const override { return "weekday"; }

    void initialize() override;
    // Shown once the fresh stage records have come, then refreshed.
    void show(const std::optional<plat::Json>& stageId) override;
    using MapSelectBase::show;
    void refreshStages() override;
    void pressTab(int tab);

    const plat::Text& tabLabel(int i) const { return *labels_[static_cast<std::size_t>(i - 1)]; }
    const plat::Sprite& tabFrame(int i) const { return *frames_[static_cast<std::size_t>(i - 1)]; }

protected:
    void refreshTitles() override;
    void refreshTab() override;

private:
    ContentLock lock_;
    std::array<std::shared_ptr<plat::Sprite>, kTabs> frames_;
    std::array<std::shared_ptr<plat::Text>, kTabs> labels_;
};

}  // namespace ov
