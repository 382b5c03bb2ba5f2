#pragma once
// questscene: the quest placeholder of an earlier village design; it shows
// the text "showQuest". No screen opens it.

#include "core/ui/uibase.h"

namespace ov {

class questscene : public UIBase {
public:
    // It draws no picture; the menu's sheet gives it the base set-up.
    questscene(GameContext& context) : UIBase(context, {"images/ui/generalui.png", "imageAtlases.generalui", false}) {}
    const char* displayName() const override { return "questscene"; }
    void initialize() override;
    void run() {}
    const plat::Text& text() const { return *text_; }

private:
    std::shared_ptr<plat::Text> text_;
};

}  // namespace ov
