#pragma once
// InitialLoad: the one component of the bootstrap scene (build index 0). As it wakes it asks for
// the persistent scene by name, in single mode, so the bootstrap scene goes when that one is in.
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class InitialLoad : public engine::Component {
    RIPOSTE_COMPONENT(InitialLoad)
public:
    /// The persistent scene's name in the project's scene list.
    std::string persistentScene;

    void Awake() override;
};

}  // namespace game
