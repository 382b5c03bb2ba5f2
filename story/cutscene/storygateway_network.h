/*
 * Adapts the network module to the interface the cut-scenes use, so they do not depend on the
 * module's own class.
 */
#pragma once
// The game's StoryGateway: module_network's seen marks, startGame and language.

#include "story/base/storyports.h"

namespace ov {

class ModuleNetwork;

class NetworkStoryGateway : public StoryGateway {
public:
    explicit NetworkStoryGateway(ModuleNetwork& network) : network_(network) {}
    int getLanguage() const override;
    bool getIfShowedEvent(int id) override;
    void setIfShowedEvent(const plat::Owner& owner, int id, bool value, std::function<void()> then) override;
    void startGame(const plat::Owner& owner, const plat::Json& stageId,
                   std::function<void(const plat::Json&)> then) override;

private:
    // Held by reference and not owned, so the module must outlive this gateway.
    ModuleNetwork& network_;
};

}  // namespace ov
