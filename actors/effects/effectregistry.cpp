/*
 * Maps the module name from a hero table to a newly built effect pool. Each call makes its own
 * object from the context and keeps no copy, so two calls with one name give two separate pools.
 */
#include "actors/effects/effectregistry.h"

#include "actors/effects/attackeffect_berserker.h"
#include "actors/effects/attackeffect_coil.h"
#include "actors/effects/attackeffect_elfarcher.h"
#include "actors/effects/attackeffect_zuzur.h"
#include "platform/app/error.h"

namespace ov {

std::shared_ptr<attackEffect> makeAttackEffect(const std::string& module, GameContext& context) {
    if (module == "class.attackeffect_zuzur") return std::make_shared<attackeffect_zuzur>(context);
    if (module == "class.attackeffect_elfarcher") return std::make_shared<attackeffect_elfarcher>(context);
    if (module == "class.attackeffect_berserker") return std::make_shared<BerserkerAttackEffect>(context);
    if (module == "class.attackeffect_coil") return std::make_shared<CoilAttackEffect>(context);
    // Reached when no name matched exactly, the "class." prefix included.
    plat::raise("no attack effect " + module);
}

}  // namespace ov
