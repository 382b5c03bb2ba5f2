#pragma once
// The stat detail pop-up: 27 of the hero's final stats in two columns over
// the equipment screen, opened by the stats panel's detail button and closed
// by OK or the back key. Its rows come from a table shipped with the game.

#include <memory>
#include <string>
#include <vector>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class Device;
}

namespace ov {

struct StatDetailRow {
    std::string field;
    bool percent = false;
};

class StatDetail : public UIBase {
public:
    static constexpr int kShownRows = 27, kFirstColumnRows = 16;
    static constexpr const char* kRowsFile = "resourcetables/statdetail.json";

    StatDetail(GameContext& context);
    ~StatDetail() override;

    void initialize() override;
    // Shows the values of a finalData record and takes the back key.
    void show(const plat::Json& finalData);
    void refresh(const plat::Json& finalData);
    // OK and the back key: hides and gives the back key back.
    void onBack();

    const std::vector<StatDetailRow>& rows() const { return rows_; }
    const std::shared_ptr<plat::Text>& label(int row) const { return labels_[static_cast<std::size_t>(row)]; }
    const std::shared_ptr<plat::Text>& value(int row) const { return values_[static_cast<std::size_t>(row)]; }

private:
    using UIBase::show;

    std::vector<StatDetailRow> rows_;
    std::vector<std::shared_ptr<plat::Text>> labels_, values_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

// The shipped rows; raises when the table is missing or malformed.
std::vector<StatDetailRow> loadStatDetailRows(const plat::Device& device);
// The plain number, "%" appended for percent rows.
std::string statDetailValue(const plat::Json& value, bool percent);

}  // namespace ov
