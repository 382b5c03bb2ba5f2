/*
 * Supplies the story services for development scenes from local data. Language comes from the
 * game's gateway, seen marks live in a JSON object for the life of the DevStory, and the DevStory
 * constructor ties the parts together.
 */
#include "story/dev/devstory.h"

#include "core/globals.h"

namespace ov {

namespace {
// Any language other than Korean becomes English.
int languageOf(const GatewayView& game) {
    return game.getLanguage() == kLanguageKorean ? kLanguageKorean : kLanguageEnglish;
}
}  // namespace

int DevStoryGateway::getLanguage() const { return languageOf(game_); }

// JSON object keys are strings, so id 12 is kept under "12"; an unknown id reads as not shown.
bool DevStoryGateway::getIfShowedEvent(int id) { return marks_.value(std::to_string(id), false); }

void DevStoryGateway::setIfShowedEvent(const plat::Owner&, int id, bool value, std::function<void()> then) {
    marks_[std::to_string(id)] = value;
    if (then) then();
}

int DevHeroData::language() { return languageOf(game_); }

// Members are built in the order the class declares them, so services_ must stay last: it is made
// from the others.
DevStory::DevStory(GameContext& context)
    : gateway_(context.gateway()),
      heroData_(context.gateway()),
      actors_{context, context.runtime().app(), context.runtime().random(), placements_, context.runtime().physics()},
      heroes_{context.runtime(), heroData_, nullptr},
      tables_(context.runtime().device().resourceDirectory()),
      services_{context.runtime(), gateway_, actors_,
                heroes_,           tables_,  context.runtime().device().resourceDirectory() + "/story"} {
    // Entered directly, before any start-up has pointed the game at the packs.
    Globals& state = context.state();
    if (state.resourceDirectory.empty()) state.resourceDirectory = context.runtime().device().documentsDirectory();
}

}  // namespace ov
