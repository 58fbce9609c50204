#pragma once
// BotFight: a fight of the bot against the boss without a window, for --autoplay, balance runs,
// benchmarks and tests. Opening one loads a scene and the bot (scenes/bot.json, the bot and its
// tuning), which stays through scene changes: the scene may be the battle itself, or the first
// scene of the build, from which the bot goes through the menu to the battle. The fight is
// watched from the moment both fighters are there; it ends once the outcome panel is shown
// (or, in a scene without one, at the first death once its animation has played out), or when
// the game time is up.
//
// The report listens to the thread's trace from the moment the BotFight is made, so make it
// before the world wakes the scene; it passes every record on to the sink installed before it.
#include "engine/assets/Assets.hpp"
#include "engine/core/Trace.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "game/bot/FightReport.hpp"
#include "game/bot/FightWatch.hpp"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

class BotFight {
public:
    /// The bot's scene, loaded beside the fight.
    static constexpr std::string_view kBotScene = "scenes/bot.json";

    /// Starts listening to this thread's trace for the report (chained in front of the sink
    /// installed now); nothing is loaded yet.
    BotFight();
    ~BotFight();
    BotFight(const BotFight&) = delete;
    BotFight& operator=(const BotFight&) = delete;

    /// Loads `scenePath` (replacing what is loaded) and the bot into `world`, whose content root
    /// and project settings are set; the bot plays `profile` (content/bot/NAME.json), or the one
    /// its scene names when empty. False with the reasons in `errors`.
    bool Open(engine::World& world, std::string_view scenePath, std::vector<engine::LoadError>& errors,
              std::string_view profile = {});
    /// Only the loading part of Open: the scene and the bot, no report (benchmarks).
    static bool Load(engine::World& world, std::string_view scenePath, std::vector<engine::LoadError>& errors,
                     std::string_view profile = {});
    /// The name of the profile the bot plays (after Open).
    const std::string& profile() const { return report_.profile; }

    /// After each frame: true once the fight is over (false until it has begun).
    bool Over();
    /// The report of the run so far: `frames` run and the wall-clock time since Open.
    FightReport& Finish(long frames);
    FightReport& report() { return report_; }

private:
    FightReport report_;
    engine::TraceScope listening_;
    engine::World* world_ = nullptr;
    std::unique_ptr<FightWatch> watch_;
    std::chrono::steady_clock::time_point opened_;
};

struct BotFightSetup {
    /// The content folder.
    std::string content;
    /// The fight's scene.
    std::string scene = "scenes/battle.json";
    uint64_t seed = 1;
    /// The bot's profile; empty: the one its scene names.
    std::string profile;
    /// Content numbers set before anything loads (a balance sweep's value).
    std::vector<engine::ContentNumber> numbers;
    /// The fight ends in a draw ("time") after this many game seconds.
    double gameSeconds = 180.0;
    /// Real seconds of every frame.
    float frameSeconds = 1.0f / 60.0f;
};

/// A whole bot fight on this thread, in a world of its own: its report, or errors.
bool RunBotFight(const BotFightSetup& setup, FightReport& out, std::vector<engine::LoadError>& errors);

/// Frames a run of `gameSeconds` may take at most: slow motion stretches game time, and a world
/// whose time stops for good must still end.
long FrameLimit(double gameSeconds, float frameSeconds);

}  // namespace game
