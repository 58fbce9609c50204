#pragma once
// SceneLoader: lives in the persistent scene and keeps exactly one content scene (main menu,
// battle, training, guide) loaded beside it.
//
// As it wakes it records the main menu as the current content scene and asks for it (additive,
// priority 100); nothing waits on that first load. Afterwards requests arrive on the scene-load
// channel. While one is being served (`isLoading`) any other is dropped, not queued. Serving one:
// darken the screen if asked (the fade channel), wait `fadeDuration` seconds of real time (also
// without a fade), set the time scale back to 1, unload the current scene and wait for it to go,
// load the new one; when it is in, clear the screen if asked, and for a playable scene
// (`SceneType::Location`) raise the after-loaded channel and then the new-game channel.
//
// A scene that cannot be opened (damaged content: the scene manager refuses it and logs why) is
// not taken for the current one. The loader logs "cannot open scene …", shows its notice (real
// time) and goes back to the scene the request came from, which loads again as it did before
// the request; only with nowhere to go back to does the screen clear over nothing. Traced:
// "scene.refused" (scene).
//
// A runner may take a load over (World::sceneHandOff: the window opens each battle in a world
// of its own); the loader then only traces "scene.handoff" and waits for its world to end.
//
// A content scene already loaded when the loader wakes (opened by hand: `riposte --scene battle`,
// tests) is taken as the current one, found among `contentScenes`, and no menu is loaded.
#include "engine/core/Component.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SceneOperation;
}

namespace game {

class FadeEvent;
class GameSceneEvent;
class SceneLoadEvent;
class VoidEvent;

class SceneLoader : public engine::Component {
    RIPOSTE_COMPONENT(SceneLoader)
public:
    GameSceneEvent* mainmenuScene = nullptr;  // loaded at start-up
    GameSceneEvent* menuLoadScene = nullptr;  // kept for the scenes; nothing reads it
    /// Every content scene of the game, so one opened by hand can be recognised.
    std::vector<GameSceneEvent*> contentScenes;
    /// Seconds of each fade and of the wait before the old scene goes (real time).
    float fadeDuration = 0.0f;
    VoidEvent* afterLoadedEvent = nullptr;
    VoidEvent* newGameEvent = nullptr;
    FadeEvent* fadeEvent = nullptr;
    SceneLoadEvent* loadEvent = nullptr;  // the requests
    /// Tells the player a scene could not be opened; shown for `noticeSeconds` of real time,
    /// hidden otherwise. Null: none (the error is logged all the same).
    engine::GameObject* refusedNotice = nullptr;
    float noticeSeconds = 6.0f;

    /// The start-up load.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Accepts a request, or drops it while another is being served.
    void OnLoadRequestEvent(GameSceneEvent* sceneToLoad, bool fadeScreen);

    /// Logs that the scene at content path `path` cannot be opened, traces it and shows the
    /// notice. The loader calls it for a load refused; a runner that opened the scene in a world
    /// of its own and had to come back calls it on the world it came back to.
    void ShowRefused(const std::string& path);

    GameSceneEvent* currentLoadScene() const { return currentLoadScene_; }
    bool isLoading() const { return isLoading_; }

private:
    /// Optional fade, the real-time wait, the unload, then the load.
    engine::Routine UnLoadPreviousScene();
    /// Hands the load to the runner when it takes it (see above), else LoadHere.
    void LoadNewScene(GameSceneEvent* newScene);
    /// Loads the scene additively in this world.
    void LoadHere(GameSceneEvent* newScene);
    void OnLoadCompleted(engine::SceneOperation& operation);
    void OnStartUpLoaded(engine::SceneOperation& operation);
    /// Hides the notice after noticeSeconds of real time.
    engine::Routine HideNotice();

    GameSceneEvent* currentLoadScene_ = nullptr;
    GameSceneEvent* sceneToLoad_ = nullptr;
    GameSceneEvent* cameFrom_ = nullptr;  // the scene unloaded for this request: where a refused load goes back to
    engine::RoutineHandle hiding_{};      // the notice's wait
    bool fadeScreen_ = false;
    bool isLoading_ = false;
    std::shared_ptr<engine::SceneOperation> unloading_;  // the unload being waited for
};

}  // namespace game
