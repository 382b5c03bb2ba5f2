#include "story/dev/devstory.h"

#include "core/gateway_view.h"
#include "core/globals.h"

namespace ov {

namespace {
int currentLanguage() {
    return hasGateway() && gateway().getLanguage() == kLanguageKorean ? kLanguageKorean : kLanguageEnglish;
}
}  // namespace

int DevStoryGateway::getLanguage() const { return currentLanguage(); }

bool DevStoryGateway::getIfShowedEvent(int id) { return marks_.value(std::to_string(id), false); }

void DevStoryGateway::setIfShowedEvent(const plat::Owner&, int id, bool value, std::function<void()> then) {
    marks_[std::to_string(id)] = value;
    if (then) then();
}

int DevHeroData::language() { return currentLanguage(); }

DevStory::DevStory(plat::Runtime& runtime)
    : actors_{runtime.app(), runtime.random(), placements_, runtime.physics()},
      heroes_{runtime, heroData_, nullptr},
      services_{runtime, gateway_, actors_, heroes_, runtime.device().resourceDirectory() + "/story"} {
    // Entered directly, before any start-up has pointed the game at the packs.
    if (globals().resourceDirectory.empty()) globals().resourceDirectory = runtime.device().documentsDirectory();
}

}  // namespace ov
