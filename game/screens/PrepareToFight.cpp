/*
 * Plays the countdown as one coroutine, WaitSwitchImage, with a second one fading the background
 * beside it. The countdown records its place in `step_` even during a pause, while Update watches
 * for a pause beginning or ending and hides that step's images or brings them back. Both ask
 * Paused, which remembers its answer in `paused_`, and both change the images through SwitchImage.
 */
#include "game/screens/PrepareToFight.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/channels/AudioEvent.hpp"

#include <algorithm>

namespace game {

using engine::Time;

RIPOSTE_REFLECT(PrepareToFight, t) {
    t.Field("fadeDuration", &PrepareToFight::fadeDuration);
    t.Field("three", &PrepareToFight::three);
    t.Field("two", &PrepareToFight::two);
    t.Field("one", &PrepareToFight::one);
    t.Field("fight", &PrepareToFight::fight);
    t.Field("backGround", &PrepareToFight::backGround);
    t.Field("pausePanel", &PrepareToFight::pausePanel);
    t.Field("UIAudioEvent", &PrepareToFight::UIAudioEvent);
    t.Field("BGMAudioEvent", &PrepareToFight::BGMAudioEvent);
    t.Field("prepareClip", &PrepareToFight::prepareClip);
    t.Field("BGM", &PrepareToFight::BGM);
    t.Field("BeginToFight", &PrepareToFight::BeginToFight);
    t.Operation("SwitchImage", &PrepareToFight::SwitchImage);
}

namespace {

void Show(engine::Graphic* graphic, bool shown) {
    if (graphic) graphic->SetEnabled(shown);
}

}  // namespace

void PrepareToFight::Start() {
    // Nothing shows before the first number (the scene's images start enabled).
    SwitchImage(4);
    // Set before the routine starts, because Until measures every step from it.
    startedAt_ = Time::realtimeSinceStartup();
    StartRoutine(WaitSwitchImage());
}

void PrepareToFight::Update() {
    const bool covered = Paused();
    if (covered == covered_) return;
    covered_ = covered;
    SwitchImage(covered ? 4 : step_);
}

// The countdown stops time too, so a time scale of 0 alone does not mean a pause: the panel must
// have been seen first. After that, a hidden panel with time still stopped leaves the answer true.
bool PrepareToFight::Paused() {
    // The panel, or the guide page or settings screen opened from it (the panel hides, time
    // stays stopped): paused until closing the panel lets time run again.
    if (pausePanel && pausePanel->activeInHierarchy()) paused_ = true;
    else if (Time::timeScale() != 0.0f) paused_ = false;
    return paused_;
}

void PrepareToFight::ShowStep(int index) {
    // Kept even while paused: if the pause begins at 3 and the countdown moves on to 2, Update
    // shows 2 when the pause ends.
    step_ = index;
    if (!Paused()) SwitchImage(index);
}

void PrepareToFight::SwitchImage(int index) {
    if (index < 0 || index > 4) return;
    Show(three, index == 3);
    Show(two, index == 2);
    Show(one, index == 1);
    Show(fight, index == 0);
    Show(backGround, index != 4);
}

engine::WaitRealtime PrepareToFight::Until(double seconds) const {
    // A step already due waits 0 s, so a late frame is not passed on: if the 1.3 s step is reached
    // at 1.5 s, the next is still due at 2.3 s.
    return engine::WaitRealtime(static_cast<float>(std::max(0.0, startedAt_ + seconds - Time::realtimeSinceStartup())));
}

engine::Routine PrepareToFight::WaitSwitchImage() {
    RIPOSTE_TRACE("countdown", "step", "prepare");
    if (UIAudioEvent) UIAudioEvent->RaisedEvent(prepareClip);
    co_await Until(0.3);
    Time::SetTimeScale(0.0f);
    for (int step = 3; step >= 1; --step) {
        RIPOSTE_TRACE("countdown", "step", step);
        ShowStep(step);
        // Steps 3, 2 and 1 end at 1.3, 2.3 and 3.3 s.
        co_await Until(0.3 + (4 - step));
    }
    RIPOSTE_TRACE("countdown", "step", "fight");
    ShowStep(0);
    StartRoutine(FadeOut());
    if (BGMAudioEvent) BGMAudioEvent->RaisedEvent(BGM);
    co_await Until(4.3);
    ShowStep(4);
    if (Paused()) {
        RIPOSTE_TRACE("countdown", "step", "held");
        while (Paused()) co_await engine::NextFrame();
    }
    // Time runs and `released_` is set before the event, so its listeners already find both in
    // place.
    Time::SetTimeScale(1.0f);
    released_ = true;
    RIPOSTE_TRACE("countdown", "step", "release");
    BeginToFight.Invoke();
}

engine::Routine PrepareToFight::FadeOut() {
    // Real frame time: the world is still frozen while the background fades.
    for (float timer = 0.0f; timer < fadeDuration; timer += Time::unscaledDeltaTime()) {
        // Alpha falls from 0.5 to 0, passing 0.25 halfway. With a `fadeDuration` of 0 the loop
        // never runs and the background keeps its colour until step 4 hides it.
        if (backGround) backGround->color = engine::Color{0.14f, 0.14f, 0.14f, 0.5f * (1.0f - std::clamp(timer / fadeDuration, 0.0f, 1.0f))};
        co_await engine::NextFrame();
    }
}

}  // namespace game
