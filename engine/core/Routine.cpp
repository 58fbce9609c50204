#include "engine/core/Routine.hpp"

#include <array>
#include <new>

namespace engine {

namespace {

// Frames are pooled in size classes of 64 bytes up to 2 KiB; larger ones go to the heap each time.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct FramePool {
    std::array<FreeBlock*, kClasses> free{};
    ~FramePool();
};

// Set once this thread's pool is gone (thread exit): frames freed after that go to the heap.
// Trivially destructible, so it can still be read then.
thread_local bool t_poolGone = false;
thread_local FramePool t_pool;

FramePool::~FramePool() {
    t_poolGone = true;
    for (FreeBlock*& head : free)
        while (head) ::operator delete(std::exchange(head, head->next));
}

std::size_t ClassOf(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    // Sanitized builds take every frame from the heap, so a frame used after its end is caught.
    return size ? kClasses : kClasses;
#else
    return (size + kClassBytes - 1) / kClassBytes - 1;
#endif
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || t_poolGone) return ::operator new(size);
    if (FreeBlock* block = t_pool.free[c]) {
        t_pool.free[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kClassBytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses || t_poolGone) return ::operator delete(frame);
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = t_pool.free[c];
    t_pool.free[c] = block;
}

}  // namespace engine
