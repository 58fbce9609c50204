#pragma once
// TweenLink: put on an object by the TweenSystem the first time it tweens it, so that the
// object's tweens end when the object goes (whether or not it ever ran). Nothing to set.
#include "engine/core/Component.hpp"

namespace engine {

class TweenSystem;

class TweenLink : public Component {
    RIPOSTE_COMPONENT(TweenLink)
public:
    TweenLink() = default;
    /// A copy made for an instance belongs to another object and reports nowhere until bound.
    TweenLink(const TweenLink& o) : Component(o) {}
    ~TweenLink() override;

    /// Reports the end of `object` (the link's own) to `system`.
    void Bind(TweenSystem& system, const GameObject& object) {
        system_ = &system;
        object_ = &object;
    }

private:
    TweenSystem* system_ = nullptr;
    const GameObject* object_ = nullptr;
};

}  // namespace engine
