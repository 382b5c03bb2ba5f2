#pragma once
// The item description panel under the bag: element icon, a name line with
// quality prefix and grade letter coloured by quality, the item's text, the
// label of the hero it is limited to and up to six stat lines.

#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "growth/items/statlines.h"
#include "platform/json/json_util.h"

namespace ov {

class Description : public UIBase {
public:
    static constexpr int kShownLines = 6;

    Description(GameContext& context);

    void initialize() override;
    // Null hides the panel; an equipItem record fills and shows it.
    void showDescription(const plat::Json* record);
    void hideDescription();

    const std::shared_ptr<plat::Sprite>& elementIcon() const { return elementIcon_; }
    const std::shared_ptr<plat::Text>& nameText() const { return name_; }
    const std::shared_ptr<plat::Text>& descriptionText() const { return description_; }
    const std::shared_ptr<plat::Sprite>& heroLabel() const { return heroLabel_; }
    StatLines& statLines() { return *stats_; }

private:
    bool english_ = false;
    std::shared_ptr<plat::Sprite> elementIcon_, heroLabel_;
    std::shared_ptr<plat::Text> name_, description_;
    std::shared_ptr<StatLines> stats_;
};

// "전설적인" / "Legendary" and the others for quality 1..6; "" otherwise.
std::string qualityPrefix(int quality, bool english);
// The name colour of a quality (0 and 1 grey).
Rgb qualityColour(int quality);
// "%s %s [%s]" with the prefix when quality is above 0, else "%s [%s]".
std::string itemNameLine(const std::string& name, int quality, int grade, bool english);
// "text_treasure" .. "text_gunner" for 20001..20004; "" for any hero.
std::string heroLabelFrame(int charLimit);

}  // namespace ov
