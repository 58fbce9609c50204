#pragma once
// A scene descriptor: which content scene to load and whether it is playable. Travels as the
// payload of the scene-load channel.
#include <string>

namespace game {

enum class SceneType { Location = 0, Menu = 1 };

class GameSceneEvent {
public:
    SceneType sceneType = SceneType::Location;
    std::string sceneReference;  // content path of the scene file ("scenes/battle.json")
};

}  // namespace game
