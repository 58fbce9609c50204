/*
 * Places its own object from the two fighters' positions on each LateUpdate, and leaves it where
 * it was when there is no player.
 */
#include "game/arena/DuelFraming.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(DuelFraming, t) {
    t.Field("player", &DuelFraming::player);
    t.Field("opponent", &DuelFraming::opponent);
    t.Field("lead", &DuelFraming::lead);
    t.Field("maxLead", &DuelFraming::maxLead);
}

void DuelFraming::LateUpdate() {
    if (!player) return;
    const engine::Vec2 at = player->transform.position();
    float dx = 0.0f;
    // With lead 0.5 and maxLead 60, an opponent 100 units right gives 50, and one 200 units left
    // gives -100, clamped to -60.
    if (opponent) dx = std::clamp((opponent->transform.position().x - at.x) * lead, -maxLead, maxLead);
    transform().SetPosition({at.x + dx, at.y});
}

}  // namespace game
