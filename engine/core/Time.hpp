#pragma once
// Game time and real time. One global time scale slows or stops the game world; the last write
// wins. Fixed steps (physics, FixedUpdate) run on game time with a settable step length.
// The clock belongs to the World that runs on this thread (one world per thread).

namespace engine {

class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    /// Scale of game time against real time: 1 normal, 0.1 slow motion, 0 stopped.
    static float timeScale();
    static void SetTimeScale(float scale);

    /// The world's speed under the time scale (1 normal; the training room offers 0.5 and 0.25).
    /// It scales the frame's real time before anything reads it, so game time and real time slow
    /// together: every real-time window of the rules (the parry's slow motion, invulnerability)
    /// keeps its length relative to the fight, and the game's own time-scale writes (slow
    /// motions, pauses) still act on top of it. Only the window's frame measurements see the
    /// wall clock.
    static float gameSpeed();
    static void SetGameSpeed(float speed);

    /// Holds game time still (as a time scale of 0 would) for `realSeconds` of real time from now,
    /// without touching the time scale: the hit-stop of a heavy blow. A longer running hold is
    /// kept. Slow motion, the pause and their restores write the scale as before; the hold only
    /// stops the world while it lasts, whatever the scale says.
    static void HoldGameTime(float realSeconds);
    /// True while a hold stops game time.
    static bool gameTimeHeld();
    /// The scale game time runs at this frame: the time scale, or 0 while held.
    static float frameScale();

    /// Length of one fixed step in game seconds (default 0.02).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    /// Game seconds of this frame (real × time scale); inside FixedUpdate, the fixed step.
    static float deltaTime();
    /// Real seconds of this frame (clamped to 1/3 s).
    static float unscaledDeltaTime();
    /// Game seconds since the world started.
    static double time();
    /// Real seconds since the world started.
    static double realtimeSinceStartup();
    /// Frames completed since the world started.
    static long frameCount();
    /// True while fixed steps run.
    static bool inFixedStep();

    /// The world's side of the clock: reset at world creation, advanced once per frame.
    struct State {
        float timeScale = 1.0f;
        float gameSpeed = 1.0f;
        float fixedDeltaTime = kDefaultFixedDeltaTime;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double realtime = 0.0;
        double heldUntil = 0.0;  // real time the current hold ends at
        double fixedAccumulator = 0.0;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
};

}  // namespace engine
