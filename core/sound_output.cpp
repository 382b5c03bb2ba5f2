/*
 * Keeps one output pointer without owning it; whoever installs it keeps it alive.
 */
#include "core/sound_output.h"

namespace ov {

namespace {
SoundOutput* installed = nullptr;
}

SoundOutput* soundOutput() { return installed; }
void setSoundOutput(SoundOutput* output) { installed = output; }

}  // namespace ov
