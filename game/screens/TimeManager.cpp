/*
 * Times the fight by subtracting a stored start moment from the engine's real-time clock, so no
 * per-frame sum is kept. While the running flag is set, Update rewrites the HUD text; StopTimer
 * freezes the length, which ShowTimeSpent prints later.
 */
#include "game/screens/TimeManager.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Text.hpp"

#include <fmt/format.h>

#include <cstdint>

namespace game {

using engine::Time;

RIPOSTE_REFLECT(TimeManager, t) {
    t.Field("timerText", &TimeManager::timerText);
    t.Field("timeSpendText", &TimeManager::timeSpendText);
    t.Field("timeSpendLabel", &TimeManager::timeSpendLabel);
    t.Operation("StartTimer", &TimeManager::StartTimer);
    t.Operation("StopTimer", &TimeManager::StopTimer);
    t.Operation("DonotDisplayTime", &TimeManager::DonotDisplayTime);
    t.Operation("ShowTimeSpent", &TimeManager::ShowTimeSpent);
}

// Both parts are cut off, not rounded, so the seconds never read 60: 59.9996 gives whole 59 and
// 59999 % 1000 = 999, shown as 00:59:999.
std::string TimeManager::Format(double seconds) {
    const int64_t whole = static_cast<int64_t>(seconds);
    const int64_t milliseconds = static_cast<int64_t>(seconds * 1000.0) % 1000;
    return fmt::format("{:02}:{:02}:{:03}", whole / 60, whole % 60, milliseconds);
}

void TimeManager::Update() {
    if (_isTimerRunning && timerText) timerText->text = Format(Time::realtimeSinceStartup() - _timerStart);
}

void TimeManager::StartTimer() {
    _isTimerRunning = true;
    _timerStart = Time::realtimeSinceStartup();
    RIPOSTE_TRACE("timer", "state", "start");
}

void TimeManager::StopTimer() {
    // A second stop keeps the length recorded by the first, because the flag is already down; the
    // flag must therefore be cleared after this test.
    if (_isTimerRunning) _finalTime = Time::realtimeSinceStartup() - _timerStart;
    RIPOSTE_TRACE("timer", "state", "stop", "seconds", _finalTime);
    _isTimerRunning = false;
}

void TimeManager::DonotDisplayTime() {
    if (timerText) timerText->text.clear();
    if (timeSpendText) timeSpendText->text.clear();
}

// Call it after StopTimer: earlier it prints the previous length, or 00:00:000 if none was
// recorded.
void TimeManager::ShowTimeSpent() {
    if (timeSpendText) timeSpendText->text = timeSpendLabel + Format(_finalTime);
}

}  // namespace game
