/*
 * Takes one bot fight from loading to its report. Open loads the scenes and starts the wall clock,
 * the caller then ticks the world and asks Over after each tick, and Finish joins the clocks and
 * the watch's result with what the report has counted from the trace. RunBotFight is that whole
 * sequence in a world of its own, bounded by game time and by a frame count.
 */
#include "game/bot/BotFight.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "game/bot/Bot.hpp"
#include "game/bot/BotProfile.hpp"

#include <fmt/format.h>

namespace game {

// The order of the members matters: report_ takes the current sink as its next one before
// listening_ puts the report in front, and listening_ is destroyed first, while the report still
// exists.
BotFight::BotFight() : report_(engine::Trace::sink()), listening_(&report_) {}

BotFight::~BotFight() = default;

bool BotFight::Open(engine::World& world, std::string_view scenePath, std::vector<engine::LoadError>& errors,
                    std::string_view profile) {
    world_ = &world;
    report_.seed = world.seed();
    if (!Load(world, scenePath, errors, profile)) return false;
    // Read back from the bot, not from the argument, so the name is also right when the scene
    // chose the profile.
    if (const Bot* bot = world.FindObjectOfType<Bot>(); bot && bot->profile) report_.profile = bot->profile->name;
    // Started after loading, so load time stays out of the milliseconds per frame.
    opened_ = std::chrono::steady_clock::now();
    return true;
}

bool BotFight::Load(engine::World& world, std::string_view scenePath, std::vector<engine::LoadError>& errors,
                    std::string_view profile) {
    auto& scenes = world.GetSubsystem<engine::SceneManager>();
    const BotProfile* played = nullptr;
    if (!profile.empty()) {
        // Loaded before either scene, so an unknown name fails while the world still has its old
        // scene.
        played = world.GetSubsystem<engine::Assets>().Load<BotProfile>(BotProfile::PathOf(profile), errors);
        if (!played) {
            errors.push_back({BotProfile::PathOf(profile), "", fmt::format("no bot profile \"{}\"", profile)});
            return false;
        }
    }
    // Placed at once, so that the first frame is already the fight's.
    if (!scenes.LoadSceneNow(scenePath, engine::LoadSceneMode::Single, errors)) return false;
    engine::Scene* bot = scenes.LoadSceneNow(kBotScene, engine::LoadSceneMode::Additive, errors);
    if (!bot) return false;
    // The bot stays through scene changes: a run from the menu goes on to the battle.
    std::vector<engine::GameObject*> roots;
    // Copied first, so the loop below does not walk the scene's own list while its roots are being
    // kept.
    for (auto& root : bot->roots()) roots.push_back(root.get());
    for (engine::GameObject* root : roots) {
        world.DontDestroyOnLoad(*root);
        if (Bot* b = root->GetComponent<Bot>(); b && played) b->profile = played;
    }
    // Only after every root is marked to stay; unloading earlier would take the bot along.
    world.UnloadScene(*bot);
    return true;
}

bool BotFight::Over() {
    if (!world_) return true;
    if (!watch_) {
        // The fight has not begun yet (a run from the menu): watch it once both fighters are in.
        if (!world_->FindWithTag("Player") || !world_->FindWithTag("Enemy")) return false;
        // Both tags are not enough: a watch that is not ok is dropped, and the next frame builds a
        // new one with fresh lookups.
        watch_ = std::make_unique<FightWatch>(*world_);
        if (!watch_->ok()) {
            watch_.reset();
            return false;
        }
    }
    watch_->Check();
    return watch_->over();
}

FightReport& BotFight::Finish(long frames) {
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - opened_;
    report_.frames = frames;
    report_.gameSeconds = engine::Time::time();
    report_.realSeconds = engine::Time::realtimeSinceStartup();
    report_.wallMsPerFrame = frames > 0 ? wall.count() / static_cast<double>(frames) : 0.0;
    // Fill comes first, because the report's Finish keeps the health it finds. Without a watch
    // there are no names to take tallies by, and the outcome stays Time.
    if (watch_) {
        watch_->Fill(report_);
        report_.Finish(watch_->playerName(), watch_->bossName(), report_.realSeconds);
    }
    return report_;
}

long FrameLimit(double gameSeconds, float frameSeconds) {
    // With the defaults, 180 s over the float 1/60 falls just short of 10800 and truncates to
    // 10799, giving 108000 frames. The added 10 leaves a few frames even when the run is shorter
    // than one.
    return static_cast<long>(gameSeconds / frameSeconds) * 10 + 10;
}

bool RunBotFight(const BotFightSetup& setup, FightReport& out, std::vector<engine::LoadError>& errors) {
    // Declared before the world and so destroyed after it: the report is still there while the
    // world is torn down.
    BotFight fight;
    engine::World world(setup.seed);
    auto& assets = world.GetSubsystem<engine::Assets>();
    assets.SetContentRoot(setup.content);
    for (const engine::ContentNumber& n : setup.numbers)
        if (!assets.SetNumber(n, errors)) return false;
    if (!engine::LoadProjectSettings(assets, "project.json", world.project, errors)) return false;
    if (!fight.Open(world, setup.scene, errors, setup.profile)) return false;
    // Open would accept a scene without fighters and wait for them; here both must be in the
    // starting scene.
    if (!world.FindWithTag("Player") || !world.FindWithTag("Enemy")) {
        errors.push_back({setup.scene, "", "a bot fight needs an object tagged \"Player\" and one tagged \"Enemy\", each with Data"});
        return false;
    }
    const long limit = FrameLimit(setup.gameSeconds, setup.frameSeconds);
    long frames = 0;
    // The small margin keeps a clock that rounding left a hair under the limit from costing one
    // more frame.
    while (frames < limit && engine::Time::time() + 1e-9 < setup.gameSeconds) {
        world.Tick(setup.frameSeconds);
        ++frames;
        if (fight.Over()) break;
    }
    out = fight.Finish(frames);
    return true;
}

}  // namespace game
