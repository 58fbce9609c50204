/*
 * Reflects MultiAttack2 on top of MultiAttack's registration, adding no entries.
 */
#include "game/skillballs/MultiAttack2.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(MultiAttack2, t) { t.Base<MultiAttack>(); }

}  // namespace game
