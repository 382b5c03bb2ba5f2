#pragma once
// The field of a busy battle: enemies of the sturdy kind that no strike
// ends, spread over thirty places (crowds share them), and the gold drops of
// thirty kills on the ground.

namespace ov {
class playsceneManager;
}

namespace bench {

void fillTheField(ov::playsceneManager& manager, int enemies = 30);

}  // namespace bench
