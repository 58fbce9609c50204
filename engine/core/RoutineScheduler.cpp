/*
 * Drives coroutines through their promises: an awaiter records there what to wait for, Ready tests
 * it, and Step resumes the frame until it suspends again or ends. A running routine may start or
 * stop others, itself included, so entries that end are only marked dead while a step or pass is
 * under way. They are erased once iterating_ is back at zero, which keeps indices valid meanwhile.
 */
#include "engine/core/RoutineScheduler.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>

namespace engine {

// Times a wait ends are compared with a little slack, so that a 0.6 s wait at 60 frames per
// second ends on the 36th frame despite float rounding of the frame times.
constexpr double kTimeSlack = 1e-6;

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::GameTime;
    // The deadline is absolute: 0.5 s awaited at game time 2.0 gives 2.5.
    p.until = Time::time() + seconds_;
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::RealTime;
    p.until = Time::realtimeSinceStartup() + seconds_;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    entries_.push_back(Entry{h, owner, nextId_++, false, false});
    // Copied before the step, which may grow the vector or compact the entry away.
    uint64_t id = entries_.back().id;
    return Step(entries_.size() - 1) ? RoutineHandle{id} : RoutineHandle{};
}

bool RoutineScheduler::Step(size_t index) {
    // The vector may grow while the routine runs (it can start others), so re-find by index.
    entries_[index].executing = true;
    // An awaiter that records no wait leaves None, which Ready treats as due on the next pass.
    entries_[index].handle.promise().wait = Routine::Wait::None;
    ++iterating_;
    Routine::Handle h = entries_[index].handle;
    {
        Component::ActingScope acting(entries_[index].owner);
        h.resume();
    }
    --iterating_;
    // Fetched again because the resume may have reallocated the vector.
    Entry& e = entries_[index];
    e.executing = false;
    if (!e.dead && h.done()) Kill(e);
    const bool alive = !e.dead;
    // A routine stopped during its own step still has its frame, since Kill must not destroy one
    // that is executing; now that it has suspended or finished, it can go.
    if (e.dead && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    if (iterating_ == 0 && dead_ > 0) Compact();
    return alive;
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    ++dead_;
    if (!e.executing && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.executing; });
    dead_ = 0;
    for (auto& e : entries_)
        if (e.dead) ++dead_;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    // Entries stay in the order of their ids (appended, compacted in place).
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (Entry* e = Find(handle.id)) Kill(*e);
    if (iterating_ == 0 && dead_ > 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) Kill(e);
    if (iterating_ == 0 && dead_ > 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    // Find only reads here, so casting away const changes nothing.
    const Entry* e = const_cast<RoutineScheduler*>(this)->Find(handle.id);
    return e && !e->dead;
}

// Dead entries awaiting compaction are not counted.
size_t RoutineScheduler::Count() const { return entries_.size() - dead_; }

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    switch (p.wait) {
        case Routine::Wait::None:
        case Routine::Wait::NextFrame: return true;
        case Routine::Wait::GameTime: return Time::time() + kTimeSlack >= p.until;
        case Routine::Wait::RealTime: return Time::realtimeSinceStartup() + kTimeSlack >= p.until;
        case Routine::Wait::Until: return p.test(p.testArg);
    }
    return true;
}

void RoutineScheduler::Resume() {
    ++iterating_;
    const size_t n = entries_.size();  // routines started during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // A pass begun from inside a routine must skip that routine, as resuming a coroutine that
        // is not suspended is undefined.
        if (entries_[i].dead || entries_[i].executing) continue;
        if (Ready(entries_[i].handle.promise())) Step(i);
    }
    --iterating_;
    if (iterating_ == 0 && dead_ > 0) Compact();
}

}  // namespace engine
