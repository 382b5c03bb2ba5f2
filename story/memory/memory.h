#pragma once
// memory ("Memory"): the memories window of the hideout. It lists the
// directed cut-scenes six to a page, two columns of three, and replays every
// scene the player's record marks as opened; the replay comes back to the
// screen it left. Built hidden, once per hideout screen.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class SceneManager;
}

namespace ov {

class ModuleNetwork;

class Memory : public UIBase {
public:
    static constexpr int kSlots = 6;
    static constexpr const char* kEventScene = "scene.eventscene";
    static constexpr const char* kHideoutScene = "scene.azitscene.azitscene";

    struct Entry {
        std::shared_ptr<plat::Group> group;
        std::shared_ptr<plat::Text> sceneNum, title, mainText;
        std::shared_ptr<plat::Button> button;
        plat::Json fileName, id;
    };

    Memory(GameContext& context, ModuleNetwork& network, plat::SceneManager& scenes);
    ~Memory() override;

    const char* displayName() const override { return "Memory"; }

    void initialize() override;
    void run();
    void show() override;
    void refresh();
    void refreshMemories(int page);
    void refreshArrows();
    void turnPage(int step);
    void replay(int slot);
    void onX();

    int currentPage() const { return currentPage_; }
    int lastPage() const;
    const Entry& memory(int slot) const { return memories_[static_cast<std::size_t>(slot - 1)]; }
    const std::shared_ptr<plat::Button>& leftArrow() const { return leftArrow_; }
    const std::shared_ptr<plat::Button>& rightArrow() const { return rightArrow_; }
    const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }

private:
    ModuleNetwork& network_;
    plat::SceneManager& scenes_;
    std::vector<plat::Json> listed_;
    bool english_ = false;
    int currentPage_ = 1;
    std::array<Entry, kSlots> memories_;
    std::shared_ptr<plat::Button> leftArrow_, rightArrow_, closeButton_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

}  // namespace ov
