#pragma once
// "remy2": the second coat of "remy"; it dies short, where it is.

#include "actors/enemies/toffee.h"

namespace ov {

class Remy2 : public Toffee {
public:
    using Toffee::Toffee;
};

}  // namespace ov
