#pragma once
// "bat": a flying toffee; it dies short, where it is.

#include "actors/enemies/toffee.h"

namespace ov {

class Bat : public Toffee {
public:
    using Toffee::Toffee;
};

}  // namespace ov
