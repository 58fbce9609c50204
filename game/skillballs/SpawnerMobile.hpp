#pragma once
// SpawnerMobile: the skill-ball queue of the phone layout. It is the desktop queue (Spawner) in
// every field and rule; only its row grows toward −x by default, away from the right screen edge
// where its spawn point sits.
#include "game/skillballs/Spawner.hpp"

namespace game {

class SpawnerMobile : public Spawner {
    RIPOSTE_COMPONENT(SpawnerMobile)
public:
    SpawnerMobile() { pixelSpacing = -140.0f; }
};

}  // namespace game
