#pragma once
// class.pet_toffee (label "pet"): the toffee pet, a pet with one skin on the
// toffee enemy sheet and a smaller shadow.

#include "actors/olderpets/pet.h"

namespace ov {

class pet_toffee : public pet {
public:
    static constexpr const char* kSkin = "toffee_normal";

    pet_toffee(ActorServices& services, OlderActorBase& older, std::string artDirectory);
};

}  // namespace ov
