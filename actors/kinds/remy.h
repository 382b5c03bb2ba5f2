#pragma once
// "remy": a toffee in another coat; it dies short, where it is.

#include "actors/enemies/toffee.h"

namespace ov {

class Remy : public Toffee {
public:
    using Toffee::Toffee;
};

}  // namespace ov
