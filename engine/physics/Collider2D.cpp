#include "engine/physics/Collider2D.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

Collider2D::~Collider2D() {
    if (live_.physics) live_.physics->Detach(*this, false);
}

void Collider2D::OnEnable() { world().GetSubsystem<Physics2D>().Attach(*this); }

void Collider2D::OnDisable() {
    if (live_.physics) live_.physics->Detach(*this, true);
}

}  // namespace engine
