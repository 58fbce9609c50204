#pragma once
// The game's log: three levels, an optional context object, UTF-8 throughout, and a switch that
// silences everything for the rest of the run (the splash screen turns logging off).
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// Writes one line. `context` (may be null) is named in the line.
    static void Write(LogLevel level, std::string_view message, const GameObject* context = nullptr);

    static void Info(std::string_view message, const GameObject* context = nullptr) { Write(LogLevel::Info, message, context); }
    static void Warning(std::string_view message, const GameObject* context = nullptr) { Write(LogLevel::Warning, message, context); }
    static void Error(std::string_view message, const GameObject* context = nullptr) { Write(LogLevel::Error, message, context); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... args) { Info(fmt::format(f, std::forward<A>(args)...)); }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... args) { Warning(fmt::format(f, std::forward<A>(args)...)); }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... args) { Error(fmt::format(f, std::forward<A>(args)...)); }

    /// Turns every later line on or off (the whole process).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    /// Every line that is written (while enabled) also goes to this listener; tests use it to
    /// watch the log. Pass an empty function to remove it.
    using Listener = std::function<void(LogLevel, std::string_view message, const GameObject* context)>;
    static void SetListener(Listener listener);

    /// Lines go to standard error unless this is off (tests and the headless runner keep it quiet).
    static void SetConsole(bool on);
};

}  // namespace engine
