#pragma once
// The older fortify screen's bag: the item store's older records in a grid
// of ten, the fixed base marked; a touch hands the item to the left panel.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/uibase.h"
#include "growth/older/fortifyports.h"
#include "platform/app/life_token.h"

namespace ov {

class OlderBag : public UIBase, public FortifyBag {
public:
    static constexpr int kSlots = 10;

    explicit OlderBag(GameContext& context, FortifyStore& store);
    void setOnSelectIcon(std::function<void(const plat::Json& item)> onSelect) override {
        onSelect_ = std::move(onSelect);
    }
    void setFortifyItem(const std::optional<std::string>& itemSec) override;
    void refreshTab() override;
    void run() override { refreshTab(); }
    void removeAll() override { UIBase::removeAll(); }
    std::shared_ptr<plat::DisplayObject> displayObject() override { return display_obj(); }
    void initialize() override;
    void touch(int slot);
    const plat::Json& record(int slot) const { return records_[static_cast<std::size_t>(slot)]; }
    bool marked(int slot) const { return checks_[static_cast<std::size_t>(slot)]->isVisible(); }

private:
    FortifyStore& store_;
    std::function<void(const plat::Json&)> onSelect_;
    std::optional<std::string> base_;
    std::array<std::shared_ptr<plat::Sprite>, kSlots> icons_, checks_;
    std::array<plat::Json, kSlots> records_;
    plat::LifeToken alive_;
};

}  // namespace ov
