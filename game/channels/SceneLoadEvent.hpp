#pragma once
// The scene-load channel: a request to change the content scene, with or without a fade.
#include "engine/core/Event.hpp"

namespace game {

class GameSceneEvent;

class SceneLoadEvent {
public:
    /// The descriptor to load and whether to fade the screen around the load.
    engine::Event<GameSceneEvent*, bool> LoadRequestEvent;

    /// Calls every handler; nothing happens when no loader listens.
    void RaiseLoadRequestEvent(GameSceneEvent* SceneToGo, bool fadeScreen) { LoadRequestEvent.Invoke(SceneToGo, fadeScreen); }
};

}  // namespace game
