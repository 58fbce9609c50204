// The global allocation functions of riposte_bench, counting every allocation per thread. Only
// this program links them; the game and the tests keep the standard ones.
#include "bench/CountingAllocator.hpp"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace {
thread_local uint64_t t_allocations = 0;  // trivially built: safe to touch from inside operator new

// Allocation sites, recorded only while a SiteWatch is alive on this thread and
// RIPOSTE_ALLOC_SITES names a file. A fixed table: recording must not allocate.
constexpr int kDepth = 24;
constexpr size_t kSites = 4096;
struct Site {
    void* frames[kDepth];
    int depth;
    uint64_t count;
};
Site g_sites[kSites];
std::mutex g_sitesMutex;
const char* g_sitesFile = nullptr;
thread_local int t_watching = 0;
thread_local bool t_recording = false;  // backtrace itself may allocate the first time

void RecordSite() {
    if (t_watching == 0 || t_recording) return;
    t_recording = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the return addresses
    for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
    std::lock_guard lock(g_sitesMutex);
    for (size_t probe = 0; probe < kSites; ++probe) {
        Site& s = g_sites[(hash + probe) % kSites];
        if (s.count == 0) {
            std::memcpy(s.frames, frames, sizeof frames);
            s.depth = depth;
            s.count = 1;
            break;
        }
        if (s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth)) == 0) {
            ++s.count;
            break;
        }
    }  // a full table drops the site: the counts above still hold every allocation
    t_recording = false;
}

void WriteSites() {
    std::lock_guard lock(g_sitesMutex);
    FILE* out = std::fopen(g_sitesFile, "w");
    if (!out) return;
    for (const Site& s : g_sites) {
        if (s.count == 0) continue;
        std::fprintf(out, "%llu allocations at\n", static_cast<unsigned long long>(s.count));
        std::fflush(out);
        backtrace_symbols_fd(s.frames, s.depth, fileno(out));
        std::fprintf(out, "\n");
    }
    std::fclose(out);
}

void* Allocate(std::size_t size) {
    ++t_allocations;
    RecordSite();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++t_allocations;
    RecordSite();
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;  // aligned_alloc wants a multiple of the alignment
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

uint64_t bench::AllocationCount() { return t_allocations; }

bench::SiteWatch::SiteWatch() {
    static const bool on = [] {
        g_sitesFile = std::getenv("RIPOSTE_ALLOC_SITES");
        if (g_sitesFile && *g_sitesFile) return std::atexit(WriteSites) == 0;
        return false;
    }();
    if (on) ++t_watching;
    watching_ = on;
}

void bench::SiteWatch::End() {
    if (watching_) --t_watching;
    watching_ = false;
}

// The array and nothrow forms of the standard library call these, so they are counted too.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
