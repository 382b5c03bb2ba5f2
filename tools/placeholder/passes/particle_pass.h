#pragma once
// The particle pass: every emitter file of the data folder "particles/"
// copied to the top of the output, and the texture it names painted as a
// soft white dot.

#include "tools/placeholder/job.h"

namespace ov::placeholder {

void writeParticles(const Job& job);

}  // namespace ov::placeholder
