#include "core/game_context.h"

#include "platform/runtime/runtime.h"

namespace ov {

plat::App& GameContext::app() const { return runtime_.app(); }

std::string GameContext::resourceDirectory() const {
    return state_.resourceDirectory.empty() ? runtime_.device().resourceDirectory() : state_.resourceDirectory;
}

}  // namespace ov
