#pragma once
// TimeManager: the fight timer. It counts real time from StartTimer (the countdown's release), so
// pauses and slow motion count too, and shows it as minutes:seconds:milliseconds,
// "{0:00}:{1:00}:{2:000}" — 83.4567 s shows 01:23:456, and the minutes widen past two digits
// (6000 s shows 100:00:000). StopTimer (either death) keeps the last value shown and records the
// fight's length, which ShowTimeSpent writes on the outcome panel's label.
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class Text;
}

namespace game {

class TimeManager : public engine::Component {
    RIPOSTE_COMPONENT(TimeManager)
public:
    engine::Text* timerText = nullptr;      // the running timer on the HUD
    engine::Text* timeSpendText = nullptr;  // the fight's length on the outcome panel
    /// Written before the time on `timeSpendText` ("用时 Time ").
    std::string timeSpendLabel;

    void Update() override;
    void StartTimer();
    void StopTimer();
    /// Clears both labels.
    void DonotDisplayTime();
    /// Writes the recorded length on `timeSpendText`.
    void ShowTimeSpent();

    bool running() const { return _isTimerRunning; }
    /// Real seconds between StartTimer and StopTimer.
    double finalTime() const { return _finalTime; }

    /// `seconds` as the timer shows it.
    static std::string Format(double seconds);

private:
    bool _isTimerRunning = false;
    double _timerStart = 0.0;  // real seconds since the start of the run
    double _finalTime = 0.0;
};

}  // namespace game
