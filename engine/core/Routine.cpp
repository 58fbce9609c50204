#include "engine/core/Routine.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

namespace {

// Frames are pooled in size classes of 64 bytes up to 2 KiB; larger ones go to the heap each time.
// An empty class takes a chunk of several blocks at once, each chunk of a class twice the last
// (up to a bound), so a burst of routines (one started every frame for a while) costs a few
// allocations rather than one a frame.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kFirstChunkBlocks = 8;
constexpr unsigned kMostDoublings = 4;  // chunks of at most 128 blocks

struct FreeBlock {
    FreeBlock* next;
};

// Heads every chunk, so that the pool can give the chunks back when its thread ends.
struct alignas(std::max_align_t) Chunk {
    Chunk* next;
};

struct FramePool {
    std::array<FreeBlock*, kClasses> free{};
    std::array<unsigned, kClasses> chunksOfClass{};
    Chunk* chunks = nullptr;
    std::size_t live = 0;  // frames handed out and not yet back
    ~FramePool();
};

// Set once this thread's pool is gone (thread exit): frames freed after that go to the heap.
// Trivially destructible, so it can still be read then.
thread_local bool t_poolGone = false;
thread_local FramePool t_pool;

FramePool::~FramePool() {
    t_poolGone = true;
    // A frame still alive now (a routine that outlives its thread's pool) keeps the chunks.
    if (live > 0) return;
    while (chunks) ::operator delete(std::exchange(chunks, chunks->next));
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
    if (!t_pool.free[c]) {
        const std::size_t blockBytes = (c + 1) * kClassBytes;
        const std::size_t blocks = kFirstChunkBlocks << std::min(t_pool.chunksOfClass[c]++, kMostDoublings);
        auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + blocks * blockBytes));
        chunk->next = t_pool.chunks;
        t_pool.chunks = chunk;
        auto* first = reinterpret_cast<std::byte*>(chunk + 1);
        for (std::size_t i = blocks; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(first + i * blockBytes);
            block->next = t_pool.free[c];
            t_pool.free[c] = block;
        }
    }
    FreeBlock* block = t_pool.free[c];
    t_pool.free[c] = block->next;
    ++t_pool.live;
    return block;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator delete(frame);
    // Once the thread is ending its pool is gone: the frame may lie inside a chunk, which goes
    // with the process, so nothing is given back.
    if (t_poolGone) return;
    --t_pool.live;
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = t_pool.free[c];
    t_pool.free[c] = block;
}

}  // namespace engine
