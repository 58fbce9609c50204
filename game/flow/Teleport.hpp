#pragma once
// Teleport: the navigation operations that menu and panel buttons call. Each raises a request on
// the scene-load channel (nothing happens when no loader listens) and then, in every case, asks
// the advert bridge for its custom advert. Only GoToMainScene changes scenes without a fade.
#include "engine/core/Component.hpp"

namespace game {

class GameSceneEvent;
class SceneLoadEvent;

class Teleport : public engine::Component {
    RIPOSTE_COMPONENT(Teleport)
public:
    SceneLoadEvent* sceneLoadEvent = nullptr;  // the loader's channel
    GameSceneEvent* sceneToGo = nullptr;
    GameSceneEvent* sceneToBack = nullptr;
    GameSceneEvent* mainScene = nullptr;
    GameSceneEvent* menuScene = nullptr;
    GameSceneEvent* trainScene = nullptr;
    GameSceneEvent* guideScene = nullptr;

    void Transition() { Go(sceneToGo, true); }
    void BackToPreviousScene() { Go(sceneToBack, true); }
    void GoToMainScene() { Go(mainScene, false); }
    void GoToMenu() { Go(menuScene, true); }
    void GoToTrain() { Go(trainScene, true); }
    void GoToGuide() { Go(guideScene, true); }

private:
    void Go(GameSceneEvent* destination, bool fade);
};

}  // namespace game
