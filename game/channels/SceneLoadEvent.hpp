#pragma once
// The scene-load channel: a request to change the content scene, with or without a fade.
#include "engine/core/Event.hpp"

#include <string>

namespace game {

class GameSceneEvent;

class SceneLoadEvent {
public:
    /// The descriptor to load and whether to fade the screen around the load.
    engine::Event<GameSceneEvent*, bool> LoadRequestEvent;
    /// Content path of the channel file, set by the content store; names it in traces.
    std::string assetPath;

    /// Calls every handler; nothing happens when no loader listens.
    void RaiseLoadRequestEvent(GameSceneEvent* SceneToGo, bool fadeScreen);
};

}  // namespace game
