#pragma once
// A bot fight of the battle scene, traced from its first frame: the trace's text. `prepare` may
// change the world once the fight is open and before its first frame.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "game/bot/BotFight.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tests {

inline std::string TracedFight(uint64_t seed, const std::string& profile, double seconds,
                               const std::function<void(engine::World&)>& prepare = {}) {
    engine::Log::SetConsole(false);
    engine::TraceBuffer trace;
    engine::TraceScope scope(&trace);
    game::BotFight fight;
    engine::World world(seed);
    std::vector<engine::LoadError> errors;
    EXPECT_TRUE(engine::LoadProjectSettings(world.GetSubsystem<engine::Assets>(), "project.json", world.project, errors));
    EXPECT_TRUE(fight.Open(world, "scenes/battle.json", errors, profile)) << (errors.empty() ? "" : errors[0].ToString());
    if (prepare) prepare(world);
    for (long frame = 0; frame < static_cast<long>(seconds * 60) && !fight.Over(); ++frame) world.Tick(1.0f / 60.0f);
    return trace.text;
}

}  // namespace tests
