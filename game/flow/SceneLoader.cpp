#include "game/flow/SceneLoader.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/channels/FadeEvent.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/SceneLoadEvent.hpp"
#include "game/channels/VoidEvent.hpp"

namespace game {

using engine::Time;

RIPOSTE_REFLECT(SceneLoader, t) {
    t.Field("mainmenuScene", &SceneLoader::mainmenuScene);
    t.Field("menuLoadScene", &SceneLoader::menuLoadScene);
    t.Field("contentScenes", &SceneLoader::contentScenes);
    t.Field("fadeDuration", &SceneLoader::fadeDuration);
    t.Field("afterLoadedEvent", &SceneLoader::afterLoadedEvent);
    t.Field("newGameEvent", &SceneLoader::newGameEvent);
    t.Field("fadeEvent", &SceneLoader::fadeEvent);
    t.Field("loadEvent", &SceneLoader::loadEvent);
}

namespace {

constexpr int kLoadPriority = 100;

const std::string& PathOf(const GameSceneEvent* scene) {
    static const std::string none;
    return scene ? scene->sceneReference.path : none;
}

}  // namespace

void SceneLoader::Awake() {
    auto& scenes = world().GetSubsystem<engine::SceneManager>();
    for (GameSceneEvent* scene : contentScenes)
        if (scene && scenes.FindLoaded(PathOf(scene))) {
            currentLoadScene_ = scene;
            RIPOSTE_TRACE("scene.adopt", "scene", PathOf(scene));
            return;
        }
    currentLoadScene_ = mainmenuScene;
    if (!mainmenuScene) return;
    RIPOSTE_TRACE("scene.load", "scene", PathOf(mainmenuScene), "mode", "additive");
    scenes.LoadScenePathAsync(PathOf(mainmenuScene), engine::LoadSceneMode::Additive, kLoadPriority);
}

void SceneLoader::OnEnable() {
    if (loadEvent) loadEvent->LoadRequestEvent.Add(this, &SceneLoader::OnLoadRequestEvent);
}

void SceneLoader::OnDisable() {
    if (loadEvent) loadEvent->LoadRequestEvent.Remove(this, &SceneLoader::OnLoadRequestEvent);
}

void SceneLoader::OnLoadRequestEvent(GameSceneEvent* sceneToLoad, bool fadeScreen) {
    if (!sceneToLoad) {
        // A button whose destination was left empty: there is nowhere to go.
        engine::Log::Warning("scene request without a destination dropped", &gameObject());
        RIPOSTE_TRACE("scene.request", "scene", "", "fade", fadeScreen, "accepted", false);
        return;
    }
    RIPOSTE_TRACE("scene.request", "scene", PathOf(sceneToLoad), "fade", fadeScreen, "accepted", !isLoading_);
    if (isLoading_) return;
    sceneToLoad_ = sceneToLoad;
    fadeScreen_ = fadeScreen;
    isLoading_ = true;
    if (currentLoadScene_) StartRoutine(UnLoadPreviousScene());
    else LoadNewScene(sceneToLoad_);
}

engine::Routine SceneLoader::UnLoadPreviousScene() {
    if (fadeScreen_ && fadeEvent) fadeEvent->FadeIn(fadeDuration);
    // Real time: a request from a paused battle (time scale 0) still goes on.
    co_await engine::WaitRealtime(fadeDuration);
    if (currentLoadScene_) {
        // The scene going may have stopped or slowed time; what comes next runs at normal speed.
        // A slow motion cut short by the unload would also leave the short physics step behind.
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(Time::kDefaultFixedDeltaTime);
        RIPOSTE_TRACE("scene.unload", "scene", PathOf(currentLoadScene_));
        unloading_ = world().GetSubsystem<engine::SceneManager>().UnloadScenePathAsync(PathOf(currentLoadScene_));
        const auto unloaded = [this] { return unloading_->isDone; };
        co_await engine::WaitUntil(unloaded);
        unloading_.reset();
    }
    LoadNewScene(sceneToLoad_);
}

void SceneLoader::LoadNewScene(GameSceneEvent* newScene) {
    if (world().sceneHandOff && world().sceneHandOff(PathOf(newScene))) {
        // The runner opens it in a world of its own; this one ends after the frame.
        RIPOSTE_TRACE("scene.handoff", "scene", PathOf(newScene));
        return;
    }
    RIPOSTE_TRACE("scene.load", "scene", PathOf(newScene), "mode", "additive");
    auto operation = world().GetSubsystem<engine::SceneManager>().LoadScenePathAsync(
        PathOf(newScene), engine::LoadSceneMode::Additive, kLoadPriority);
    operation->completed.Add(this, &SceneLoader::OnLoadCompleted);
}

void SceneLoader::OnLoadCompleted(engine::SceneOperation& operation) {
    // A refused scene is handled like a loaded one: the loader must not stay stuck in Loading.
    currentLoadScene_ = sceneToLoad_;
    RIPOSTE_TRACE("scene.loaded", "scene", PathOf(currentLoadScene_), "succeeded", operation.succeeded);
    if (fadeScreen_ && fadeEvent) fadeEvent->FadeOut(fadeDuration);
    isLoading_ = false;
    if (currentLoadScene_->sceneType == SceneType::Menu) return;
    if (afterLoadedEvent) afterLoadedEvent->RaisedEvent();
    if (newGameEvent) newGameEvent->RaisedEvent();
}

}  // namespace game
