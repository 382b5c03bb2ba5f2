#pragma once
// "devilcrow": a flying toffee; it dies short, where it is.

#include "actors/enemies/toffee.h"

namespace ov {

class DevilCrow : public Toffee {
public:
    using Toffee::Toffee;
};

}  // namespace ov
