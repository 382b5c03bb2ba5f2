#pragma once
// class.enemyspawner: an empty module of an earlier battle design, kept as it was.

namespace ov {

struct enemyspawner {};

}  // namespace ov
