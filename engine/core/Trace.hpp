#pragma once
// Trace: one JSON line per notable moment of a run, so a whole fight can be read afterwards and
// two runs compared line by line. Every record starts with the frame (frames completed before
// this one), the game time and the real time of the world's clock (seconds, four decimals), then
// its kind and fields:
//
//   {"frame":312,"time":5.2000,"real":5.2000,"kind":"boss.state","object":"Boss","from":"idle","to":"combo"}
//
// Emitting one is one line; fields come in name / value pairs:
//
//   RIPOSTE_TRACE("boss.state", "object", gameObject().name, "from", previous, "to", next);
//
// Values: bool, integers, floats (non-finite ones are written as null), strings (std::string,
// string_view, const char*), Vec2 (as [x, y]) and std::tuple of these (as an array); pass enums
// by their name. With no sink
// installed the macro tests one thread-local pointer and evaluates none of its arguments, so a
// trace point costs nothing in ordinary play. With a sink, records reuse one buffer per thread.
//
// The sink belongs to the thread, as the clock does (one world per thread), so parallel runs
// trace apart. In headless runs the real time is the sum of the fixed frame lengths, which makes
// a trace of the same inputs and seed identical byte for byte.
//
// Kinds in use (keep the names, tools read them):
//   "timescale"        scale                              (engine/core Time)
//   "physics.step"     seconds                            (each change of the fixed step; Time)
//   "gamespeed"        speed                              (engine/core Time; the training room's)
//   "animator.trigger" object, trigger                    (engine/animation Animator)
//   "animator.state"   object, from, to                   (engine/animation Animator)
//   "animator.event"   object, state, clipTime, operation, argument (as text; each clip event
//                                                          fired; engine/animation Animator)
//   "event"            file, path, target, operation, args (scene-configured events, engine/reflect;
//                                                          args: numbers and flags as they are, a
//                                                          component or transform by its object's
//                                                          name, anything else by its type)
//   "log"              level ("info", "warning", "error"), object, message  (engine/core Log)
//   "channel"          channel, operation, raiser, raiserComponent (the acting component's object
//                                                          and type, empty outside one), then payload
//                                                          (game/channels)
//   "boss.state"       object, from, to, at, target       (NPCstate names: "idle", "move", …; from
//                                                          "none" on the first entry; at and target:
//                                                          where the boss and the player stand;
//                                                          game/enemy Enemy)
//   "combo.start"      object, combo                      (combo index 0 … 12; EnemyComboState)
//   "combo.step"       object, step, code                 (step index in the combo, step code)
//   "hit"              attacker, target, outcome ("damage", "ignored", "parried", "stone"), damage
//                      (the health it took), attempted (the hit box's damage), health (the
//                      target's, after), attackerAt, targetAt (fighters by object name; game/combat)
//   "flags"            object, attack, heavy, invulnerable, parry (the window), perfectDodge,
//                      frozen, evade, spell, hurt         (each frame they changed; game/combat Fighter)
//   "freeze", "knock_out", "perfect_dodge", "death"   object   (game/combat Data)
//   "hitbox"           object, box                        (a hit box switched on: the fighter, the
//                                                          box's object; game/combat Attack)
//   "tell"             object, sign ("glint", "heavy", "ground")  (game/effects AttackTell)
//   "hitstop"          object, seconds, damage            (a heavy blow holds game time; HitFeedback)
//   "timehold"         seconds                            (engine/core Time::HoldGameTime)
//   "host.call"        method, then object, callback, value for a labelled call, ok (engine/host)
//   "host.callback"    object, operation, value           (delivered host callbacks; engine/host)
//   "web.request"      url; "web.done" url, result, status (engine/net)
//   "rewards.coins", "rewards.stamina" reason, then the new count(s); "rewards.sign_in" day, double,
//                      coins; "rewards.wheel" draw, segment, coins; "rewards.wheel_stop" angle,
//                      segment                            (game/publishing AdMore)
//   "balls.consume"    object, count, ball (the kind, by name), move (the move's index; once per
//                                                          press, however many balls; game/skillballs)
//   "balls"            object, queue (the kinds in slot order), combo (a guard combo armed; each
//                                                          frame either changed; game/skillballs)
//   "quit"             (none)                             (World::RequestQuit)
//   "scene.load", "scene.adopt", "scene.request", "scene.unload", "scene.loaded", "scene.refused"
//                      scene (content path or name), mode, fade, accepted, succeeded
//                                                         (game/flow InitialLoad, SceneLoader)
//   "scene.handoff"    scene (a load the window takes over: the battle in a world of its own;
//                      the window's new world then traces "scene.load" mode "world", "scene.loaded")
//   "runner.request"   request ("replays", "watchAgain")  (game/flow ReplayLinks)
//   "replay.record"    file, seed, from (the frame the recording starts with; app GameWindow)
//   "replay.open"      file, frames, moments, cutShort; "replay.list" files; "replay.seek" to;
//   "replay.speed"     speed; "replay.takeover" file, at  (the replay viewer, app ReplayViewer)
//   "countdown"        step ("prepare", 3, 2, 1, "fight", "release", "held")  (PrepareToFight)
//   "timer"            state ("start", "stop"), seconds   (the fight timer; game/screens)
//   "defeat", "victory"  step                             (BattleLoseEffect, BattleWinFont)
//   "gameover.panel"   object, state ("waiting", "shown", "closed")  (GameOver)
//   "player.keys"      object, direction (−1, 0, 1), running  (the Move / Run actions as they reach
//                                                          the walk and run operations; game/player)
//   "player.dropped"   object, action (a key's press while the world stands still; game/player)
//   "gamepad"          state ("added", "removed"), id, name, then rumble (bool) when added
//                                                         (engine/input InputSystem)
//   "gamepad.rumble"   id, low, high, ms                  (each pad that rumbled; InputSystem::Rumble)
//   "controls"         state ("wait", "bound", "swapped", "refused", "cleared", "cancel", "reset"),
//                      device, action, part, control, other   (the controls page; game/screens)
//   "bot"              state: "fight" (profile), "over", "press" (button), "answer" (pose,
//                      answer 1 stone / 2 parry / 3 evade / 4 dash, reaction real s, aim clip s,
//                      misread), "missed" (pose)             (game/bot Bot)
//   "training.panel"   state ("open", "closed"); "training.option" option, value; "training.reset"
//   "training.pick"    index; "training.combo" index, name, source ("button", "key", "repeat")
//   "training.box"     fighter, box ("hit", "parry"), part, on   (each switch of a watched box)
//   "training.frames"  fighter, state, box, startup, active, recovery (60 Hz frames)
//   "training.parry"   frames (after the blow's first active frame; negative: early), result
//                      ("measured", "parried", "hit", "no blow")
//   "training.offer", "training.practise"  combo        (game/training)
//   "host.pause"       reason ("focus", "minimised", "background", or the caller's) (engine/host)
//   "pause"            state ("open", "close", "ignored", "leave"), reason ("player", "leaving" or the host's)
//                                                         (the pause panel; game/screens UIManager)
//   "settings.screen"  state ("open", "close")            (game/screens SettingsScreen)
//   "screen.back"      screen, button (the back action pressed that screen's button; game/screens BackKey)
//   "setting"          key, value                         (a changed setting; game/settings)
#include "engine/core/Math.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

/// Where trace records go: one call per record, the text without its line end.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void Write(std::string_view record) = 0;
};

/// Records as lines of a file, written as they come (a crash keeps what came before).
class TraceFile : public TraceSink {
public:
    /// Opens (and empties) `path`; check ok() and error().
    explicit TraceFile(const std::string& path);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    bool ok() const { return file_ != nullptr && error_.empty(); }
    /// "path: what went wrong"; empty while all is well.
    const std::string& error() const { return error_; }
    void Write(std::string_view record) override;
    /// Flushes and closes the file (the destructor does too); false when that failed.
    bool Close();

private:
    std::string path_;
    std::string error_;
    std::FILE* file_ = nullptr;
};

/// Records as lines of one string (tests compare whole traces).
class TraceBuffer : public TraceSink {
public:
    std::string text;
    void Write(std::string_view record) override;
};

namespace detail {
inline thread_local TraceSink* t_traceSink = nullptr;
template <class T>
struct IsTuple : std::false_type {};
template <class... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};
}  // namespace detail

class Trace {
public:
    /// True while a sink is installed on this thread.
    static bool enabled() { return detail::t_traceSink != nullptr; }
    /// Installs `sink` for this thread (null: tracing off). The caller keeps it alive.
    static void SetSink(TraceSink* sink) { detail::t_traceSink = sink; }
    static TraceSink* sink() { return detail::t_traceSink; }

    /// Writes one record of `kind` with name / value pairs; use RIPOSTE_TRACE, which skips the
    /// arguments when tracing is off.
    template <class... F>
    static void Emit(std::string_view kind, const F&... fields) {
        static_assert(sizeof...(F) % 2 == 0, "trace fields come in name / value pairs");
        if (!enabled()) return;
        fmt::memory_buffer& out = Begin(kind);
        AppendFields(out, fields...);
        End(out);
    }

private:
    static fmt::memory_buffer& Begin(std::string_view kind);
    static void End(fmt::memory_buffer& out);
    static void AppendString(fmt::memory_buffer& out, std::string_view text);

    static void AppendFields(fmt::memory_buffer&) {}
    template <class N, class V, class... Rest>
    static void AppendFields(fmt::memory_buffer& out, const N& name, const V& value, const Rest&... rest) {
        out.push_back(',');
        AppendString(out, std::string_view(name));
        out.push_back(':');
        AppendValue(out, value);
        AppendFields(out, rest...);
    }
    template <class V>
    static void AppendValue(fmt::memory_buffer& out, const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            fmt::format_to(fmt::appender(out), "{}", value ? "true" : "false");
        } else if constexpr (std::is_integral_v<V>) {
            fmt::format_to(fmt::appender(out), "{}", value);
        } else if constexpr (std::is_floating_point_v<V>) {
            if (std::isfinite(value)) fmt::format_to(fmt::appender(out), "{}", value);
            else fmt::format_to(fmt::appender(out), "null");
        } else if constexpr (std::is_same_v<V, Vec2>) {
            out.push_back('[');
            AppendValue(out, value.x);
            out.push_back(',');
            AppendValue(out, value.y);
            out.push_back(']');
        } else if constexpr (detail::IsTuple<V>::value) {
            // A list of values of any of these kinds, as an array.
            out.push_back('[');
            std::apply(
                [&](const auto&... item) {
                    bool first = true;
                    ((first ? void() : out.push_back(','), AppendValue(out, item), first = false), ...);
                },
                value);
            out.push_back(']');
        } else {
            static_assert(std::is_convertible_v<const V&, std::string_view>,
                          "trace values: bool, integers, floats, strings or Vec2");
            AppendString(out, std::string_view(value));
        }
    }
};

/// Installs a sink for its lifetime and puts back the one before.
class TraceScope {
public:
    explicit TraceScope(TraceSink* sink) : previous_(Trace::sink()) { Trace::SetSink(sink); }
    ~TraceScope() { Trace::SetSink(previous_); }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    TraceSink* previous_;
};

}  // namespace engine

/// Emits a trace record when tracing is on; the arguments are not evaluated otherwise.
#define RIPOSTE_TRACE(kind, ...)                                                                  \
    do {                                                                                          \
        if (::engine::Trace::enabled()) [[unlikely]]                                              \
            ::engine::Trace::Emit(kind __VA_OPT__(, ) __VA_ARGS__);                               \
    } while (0)
