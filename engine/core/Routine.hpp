#pragma once
// Timed routines on C++20 coroutines. A component starts one with StartRoutine(SomeRoutine());
// it runs at once up to its first wait, then resumes once per frame (after Update) when its wait
// is over:
//
//   Routine Data::KnockTimeScaleChange() {
//       Time::SetTimeScale(0.1f);
//       co_await WaitRealtime(0.5f);   // real time: slow motion does not stretch it
//       Time::SetTimeScale(1.0f);
//   }
//
// g++ 12 destroys some temporaries of a co_await expression twice (an awaiter built with braces
// from its members, a lambda whose captures need cleanup). The awaiters here therefore have their
// own constructors and hold only trivially destructible values, and WaitUntil refuses, at compile
// time, a predicate whose captures need cleanup (capture `this` or plain values, never strings
// or containers).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

class Routine {
public:
    enum class Wait : uint8_t { None, NextFrame, GameTime, RealTime, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0.0;                        // game or real seconds, by `wait`
        bool (*test)(const void*) = nullptr;       // WaitUntil's predicate
        const void* testArg = nullptr;             // the awaiter holding it (lives in the frame)

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        /// Coroutine frames come from a pool of recycled blocks of this thread, so the routines a
        /// fight starts all the time (a stagger starts one every frame) allocate nothing once
        /// the pool has warmed up. Frames are made and destroyed on their world's thread.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    /// Hands the coroutine to the scheduler, which then owns it.
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

/// Identifies a started routine for StopRoutine; 0 means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Resume on the next frame.
struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::NextFrame; }
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of game time (scaled by the time scale) have passed; at least one frame.
struct WaitSeconds {
    explicit WaitSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

/// Resume once `seconds` of real time have passed, whatever the time scale; at least one frame.
struct WaitRealtime {
    explicit WaitRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

/// Resume on the first later frame on which `pred()` is true (tested once per frame).
template <class Pred>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<Pred>,
                  "WaitUntil: the predicate must capture only pointers and plain values "
                  "(g++ 12 destroys co_await temporaries with non-trivial captures twice)");
    explicit WaitUntil(Pred pred) : pred_(pred) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Until;
        p.testArg = this;
        p.test = [](const void* self) { return static_cast<bool>(static_cast<const WaitUntil*>(self)->pred_()); };
    }
    void await_resume() const noexcept {}

private:
    Pred pred_;
};

}  // namespace engine
