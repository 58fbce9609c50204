/*
 * Sends each log line to the trace, then to the console if that is on, then to the listener if one
 * is set. The switches are atomics read without a lock, while the listener is guarded by a mutex.
 */
#include "engine/core/Log.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::atomic<bool> g_enabled{true};
std::atomic<bool> g_console{true};
std::mutex g_listenerMutex;
Log::Listener g_listener;

spdlog::logger& Console() {
    // Built on the first console line and kept, since spdlog refuses to register the same logger
    // name twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("riposte");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message, const GameObject* context) {
    if (!g_enabled.load(std::memory_order_relaxed)) return;
    RIPOSTE_TRACE("log", "level", level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error", "object",
                  context ? std::string_view(context->name) : std::string_view(), "message", message);
    if (g_console.load(std::memory_order_relaxed)) {
        auto lvl = level == LogLevel::Info ? spdlog::level::info
                   : level == LogLevel::Warning ? spdlog::level::warn
                                                : spdlog::level::err;
        // The message is passed as an argument, not as the format, so braces in it print as they
        // are.
        if (context)
            Console().log(lvl, "{} ({})", message, context->name);
        else
            Console().log(lvl, "{}", message);
    }
    // Held during the call, so SetListener waits for a running listener to finish; the listener
    // itself must not log or call SetListener.
    std::lock_guard lock(g_listenerMutex);
    if (g_listener) g_listener(level, message, context);
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }

void Log::SetListener(Listener listener) {
    std::lock_guard lock(g_listenerMutex);
    g_listener = std::move(listener);
}

void Log::SetConsole(bool on) { g_console = on; }

}  // namespace engine
