#pragma once
// Owns every running routine of a world and resumes them once per frame.
#include "engine/core/Routine.hpp"

#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `routine` up to its first wait; keeps it if it has not finished. Returns its handle
    /// (0 when it finished at once).
    RoutineHandle Start(Routine routine, Component* owner);
    /// Ends one routine; a routine may stop itself. Unknown or finished handles are ignored.
    void Stop(RoutineHandle handle);
    /// Ends every routine of `owner`.
    void StopAll(const Component* owner);
    /// True while the routine has not finished and was not stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over (called once per frame).
    void Resume();

    size_t Count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        uint64_t id;
        bool dead;
        bool executing;
    };
    bool Ready(const Routine::promise_type& p) const;
    bool Step(size_t index);  // resumes one routine; false once it has ended
    Entry* Find(uint64_t id);
    void Kill(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
    size_t dead_ = 0;
};

}  // namespace engine
