#include "game/flow/SceneLoader.hpp"

#include "engine/assets/SceneManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/channels/FadeEvent.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/SceneLoadEvent.hpp"
#include "game/channels/VoidEvent.hpp"

#include <utility>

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
    t.Field("refusedNotice", &SceneLoader::refusedNotice);
    t.Field("noticeSeconds", &SceneLoader::noticeSeconds);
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
    scenes.LoadScenePathAsync(PathOf(mainmenuScene), engine::LoadSceneMode::Additive, kLoadPriority)
        ->completed.Add(this, &SceneLoader::OnStartUpLoaded);
}

void SceneLoader::OnStartUpLoaded(engine::SceneOperation& operation) {
    // Nothing to go back to: the notice at least tells why the screen stays empty.
    if (!operation.succeeded) ShowRefused(operation.path);
}

void SceneLoader::ShowRefused(const std::string& path) {
    engine::Log::Errorf("cannot open scene \"{}\"", path);
    RIPOSTE_TRACE("scene.refused", "scene", path);
    if (!refusedNotice) return;
    refusedNotice->SetActive(true);
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideNotice());
}

engine::Routine SceneLoader::HideNotice() {
    // Real time: the notice may come up while a battle's time is stopped.
    co_await engine::WaitRealtime(noticeSeconds);
    if (refusedNotice) refusedNotice->SetActive(false);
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
    cameFrom_ = nullptr;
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
        cameFrom_ = currentLoadScene_;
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
    LoadHere(newScene);
}

void SceneLoader::LoadHere(GameSceneEvent* newScene) {
    RIPOSTE_TRACE("scene.load", "scene", PathOf(newScene), "mode", "additive");
    auto operation = world().GetSubsystem<engine::SceneManager>().LoadScenePathAsync(
        PathOf(newScene), engine::LoadSceneMode::Additive, kLoadPriority);
    operation->completed.Add(this, &SceneLoader::OnLoadCompleted);
}

void SceneLoader::OnLoadCompleted(engine::SceneOperation& operation) {
    RIPOSTE_TRACE("scene.loaded", "scene", PathOf(sceneToLoad_), "succeeded", operation.succeeded);
    if (!operation.succeeded) {
        ShowRefused(PathOf(sceneToLoad_));
        // Back where the player was (the screen still dark if it faded), once: the scene came
        // from loaded before. In this world, where the notice tells the player why.
        if (GameSceneEvent* back = std::exchange(cameFrom_, nullptr); back && back != sceneToLoad_) {
            sceneToLoad_ = back;
            LoadHere(back);
            return;
        }
    }
    // With nowhere to go back to, the loader still ends its transition: it must not stay stuck.
    currentLoadScene_ = sceneToLoad_;
    if (fadeScreen_ && fadeEvent) fadeEvent->FadeOut(fadeDuration);
    isLoading_ = false;
    if (!operation.succeeded || currentLoadScene_->sceneType == SceneType::Menu) return;
    if (afterLoadedEvent) afterLoadedEvent->RaisedEvent();
    if (newGameEvent) newGameEvent->RaisedEvent();
}

}  // namespace game
