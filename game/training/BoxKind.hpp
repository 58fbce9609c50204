#pragma once
// BoxKind: what a fighter's collider is to the fight, as the hit-box view and the frame data see
// it: a hit box (an Attack), the hurt box (the fighter's own box), a parry box (tag "parry"), a
// stone shell (tag "solidStone") or the perfect-dodge trigger (a PerfectDodge). The body's
// capsule and the ground probes are none of these.
#include <string_view>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class Fighter;

enum class BoxKind { none, hit, hurt, parry, stone, dodge };

/// The kind of the object's collider: by its components and tag (hurt: `fighter`'s hurt box).
BoxKind KindOf(const engine::Collider2D& collider, const Fighter* fighter);
/// The kind of a part switched on and off by clips (hit, parry, stone or dodge; never hurt).
BoxKind KindOfPart(const engine::GameObject& part);
std::string_view NameOf(BoxKind kind);

}  // namespace game
