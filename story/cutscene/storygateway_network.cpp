/*
 * Answers the cut-scenes' story calls by handing each one to the network module, its player or its
 * cloud, and moves the completion callbacks along without wrapping them.
 */
#include "story/cutscene/storygateway_network.h"

#include "online/gateway/module_network.h"

namespace ov {

int NetworkStoryGateway::getLanguage() const { return network_.getLanguage(); }

bool NetworkStoryGateway::getIfShowedEvent(int id) {
    plat::Json mark = network_.player().getIfShowedEvent(id);
    // Only a JSON true counts as shown; null, a number or a string reads as not shown.
    return mark.is_boolean() && mark.get<bool>();
}

void NetworkStoryGateway::setIfShowedEvent(const plat::Owner& owner, int id, bool value, std::function<void()> then) {
    network_.setIfShowedEvent(owner, id, value, std::move(then));
}

void NetworkStoryGateway::startGame(const plat::Owner& owner, const plat::Json& stageId,
                                    std::function<void(const plat::Json&)> then) {
    network_.cloud().startGame(owner, stageId, std::move(then));
}

}  // namespace ov
