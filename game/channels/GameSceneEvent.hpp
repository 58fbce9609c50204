#pragma once
// A scene descriptor: which content scene to load and whether it is playable. Travels as the
// payload of the scene-load channel.
#include "engine/assets/SceneReference.hpp"

namespace game {

enum class SceneType { Location = 0, Menu = 1 };

class GameSceneEvent {
public:
    SceneType sceneType = SceneType::Location;
    engine::SceneReference sceneReference;  // the scene file, loaded additively by the scene loader
};

}  // namespace game
