/*
 * Implements the parts of a component that need its object or world: enabling, state queries and
 * routines. Switching on is left to the object, while switching off is done here. A component
 * without an object can still have its flag changed, but it runs no callbacks and starts no
 * routines.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform; }
World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

bool Component::destroyed() const { return destroyed_ || (gameObject_ && gameObject_->destroyed()); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_) return;
    if (enabled) {
        gameObject_->WakeComponent(*this);
    } else if (running_) {
        // Cleared first, so code called from OnDisable already sees the component as stopped.
        running_ = false;
        OnDisable();
        world().Disabled(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine needs a running owner: it would otherwise never be stopped by deactivation.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning(fmt::format("{}: routine not started, its object is inactive", TypeName()),
                     gameObject_);
        return {};
    }
    // Passing the component as owner is what lets StopAllRoutines find the routine later.
    return world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    // world() dereferences the object pointer, so it must be checked first.
    if (gameObject_) world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (gameObject_) world().routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return gameObject_ && world().routines().IsRunning(handle);
}

}  // namespace engine
