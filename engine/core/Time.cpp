/*
 * Holds one clock per thread and answers its queries from it. The setters clamp before they store,
 * while the frame's times move only when a caller writes through state(). A hold is kept as an end
 * point in real time, so it runs out by itself as that clock advances.
 */
#include "engine/core/Time.hpp"

#include "engine/core/Trace.hpp"

#include <algorithm>

namespace engine {
namespace {
thread_local Time::State t_state;
}

Time::State& Time::state() { return t_state; }
float Time::timeScale() { return t_state.timeScale; }
void Time::SetTimeScale(float scale) {
    t_state.timeScale = scale < 0.0f ? 0.0f : scale;
    RIPOSTE_TRACE("timescale", "scale", t_state.timeScale);
}
float Time::gameSpeed() { return t_state.gameSpeed; }
void Time::SetGameSpeed(float speed) {
    // A speed of 0 would stop the clock that every real-time wait reads; pauses use the time scale.
    t_state.gameSpeed = speed < 0.01f ? 0.01f : speed;
    RIPOSTE_TRACE("gamespeed", "speed", t_state.gameSpeed);
}
void Time::HoldGameTime(float realSeconds) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(realSeconds > 0.0f)) return;
    // At real time 10.0, a hold until 10.5 outlasts a new one of 0.2, which would end at 10.2.
    t_state.heldUntil = std::max(t_state.heldUntil, t_state.realtime + realSeconds);
    RIPOSTE_TRACE("timehold", "seconds", realSeconds);
}
bool Time::gameTimeHeld() { return t_state.realtime < t_state.heldUntil; }
float Time::frameScale() { return gameTimeHeld() ? 0.0f : t_state.timeScale; }
float Time::fixedDeltaTime() { return t_state.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // A step of zero would never finish a frame; keep a sane floor.
    const float step = seconds < 0.0001f ? 0.0001f : seconds;
    if (step != t_state.fixedDeltaTime) RIPOSTE_TRACE("physics.step", "seconds", step);
    t_state.fixedDeltaTime = step;
}
float Time::deltaTime() { return t_state.inFixedStep ? t_state.fixedDeltaTime : t_state.deltaTime; }
float Time::unscaledDeltaTime() { return t_state.unscaledDeltaTime; }
double Time::time() { return t_state.time; }
double Time::realtimeSinceStartup() { return t_state.realtime; }
long Time::frameCount() { return t_state.frameCount; }
bool Time::inFixedStep() { return t_state.inFixedStep; }

}  // namespace engine
