/*
 * Lists the event connections of a fixture scene as text and compares them, in order, with the
 * full expected list.
 */
#include "engine/assets/Wiring.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

namespace {

// Template connections land below each instance; a list the instance or an override sets again
// replaces the template's; channel targets stay as written.
TEST(Wiring, EveryConnectionOfASceneWithItsTemplatesAndOverrides) {
    engine::World world;
    auto& assets = world.GetSubsystem<engine::Assets>();
    assets.SetContentRoot(RIPOSTE_TEST_FIXTURES);
    std::vector<engine::LoadError> errors;
    std::vector<std::string> lines;
    for (const engine::Connection& c : engine::SceneWiring(assets, "wiring/duel.json", errors)) lines.push_back(c.ToString());
    EXPECT_TRUE(errors.empty());
    // Hero and Fighter share the template's two OnDie targets, each rebased onto its own instance:
    // Hero's Fall goes to Hero, Fighter's to Fighter. OnHurt shows replacement: Fighter flinches,
    // while Hero has the camera shake and no Flinch line, so the lists are not merged.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Hero Data.OnDie → Hero Fighter.Fall",
                         "Hero Data.OnDie → Hero/Sword Blade.Drop",
                         "Hero Data.OnHurt → Camera Shake.Small",
                         "Fighter Data.OnDie → Fighter Fighter.Fall",
                         "Fighter Data.OnDie → Fighter/Sword Blade.Drop",
                         "Fighter Data.OnHurt → Fighter Fighter.Flinch",
                         "Fighter/Sword Blade.onSwing → asset:channels/sound.json Channel.Raise",
                         "Camera/Lens Zoom.done → Hero Fighter.Pose",
                     }));
}

}  // namespace
