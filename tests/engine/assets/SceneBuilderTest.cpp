/*
 * Loads fixture scenes through the scene manager, then checks either the objects that were built
 * or the errors that were reported. Successful loads are judged by following references between
 * components and raising events to see which handlers run. Failed loads must return null, leave no
 * scene behind and report their errors in a fixed order, each with file and path. The last test
 * applies the same approach to project files, where some faults leave the settings empty and
 * others still fill them in. Loads append to the fixture's error vector, so it is cleared before a
 * new case is counted.
 */
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneBuilder.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/ProjectSettings.hpp"

#include "ContentFixtures.hpp"

#include <gtest/gtest.h>

#include <utility>

using namespace fixtures;

namespace {
// The world base supplies the content root, tags and layers before a test body runs. Without those
// tags and layers, scenes naming them would be refused for settings the project does not have.
struct SceneBuilderFixture : ::testing::Test, FixtureWorld {
    std::vector<engine::LoadError> errors;
    engine::Scene* Load(const char* path) {
        return world.GetSubsystem<engine::SceneManager>().LoadSceneNow(path, engine::LoadSceneMode::Single, errors);
    }
};
}  // namespace

TEST_F(SceneBuilderFixture, TemplatesOverridesReferencesAndWiring) {
    engine::Scene* scene = Load("scenes/duel.json");
    ASSERT_NE(scene, nullptr) << testing::PrintToString(Messages(errors));
    EXPECT_EQ(scene->name, "duel");
    engine::GameObject* player = scene->Find("Player");
    engine::GameObject* boss = scene->Find("Boss");
    // Checked with an assert, which ends the test, because the lines below dereference both
    // pointers.
    ASSERT_TRUE(player && boss);

    // Instance settings over the template's.
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(boss->tag, "Enemy");
    EXPECT_EQ(player->layer, 8);
    EXPECT_EQ(boss->layer, 9);
    EXPECT_EQ(boss->transform.localScale, (engine::Vec2{-1, 1}));
    EXPECT_EQ(player->Find("Blade")->transform.localPosition, (engine::Vec2{12, 4}));

    auto* pf = player->GetComponent<Duelist>();
    auto* bf = boss->GetComponent<Duelist>();
    // The two duelists must keep different values, 150 and 100, so a setting on one instance must
    // not leak into the other.
    EXPECT_EQ(pf->maxHealth, 150);
    EXPECT_EQ(bf->maxHealth, 100);
    auto* pw = player->Find("Blade")->GetComponent<Blade>();
    auto* bw = boss->Find("Blade")->GetComponent<Blade>();
    EXPECT_EQ(pw->damage, 8);
    EXPECT_EQ(bw->damage, 5);

    // References inside a template point into their own instance.
    EXPECT_EQ(pf->weapon, pw);
    EXPECT_EQ(bf->weapon, bw);
    EXPECT_EQ(pw->owner, pf);
    EXPECT_EQ(bw->owner, bf);

    // The scene's handler list replaces the template's; the boss keeps the template's.
    auto* hud = scene->Find("Scoreboard")->GetComponent<Scoreboard>();
    // One raise has to reach both handlers in the player's list: ShowHurt stores the 7 and Drop
    // counts 1. Drop takes no argument, so an operation may ignore the event's value, whereas one
    // that wants a string is refused, as the wrong_arguments case shows.
    pf->onHurt.Invoke(7);
    EXPECT_EQ(hud->shown, std::vector<int>{7});
    EXPECT_EQ(pw->drops, 1);
    // The boss's raise moves only its own blade's counter. The scoreboard still holds just the 7,
    // so the 3 never reached it.
    bf->onHurt.Invoke(3);
    EXPECT_EQ(bw->drops, 1);
    EXPECT_EQ(hud->shown.size(), 1u);

    // Assets are shared; forward references are set before anything wakes.
    EXPECT_EQ(hud->gauge, assets.Load<Meter>("scenes/health.json"));
    EXPECT_EQ(hud->player, player);
    // Awake copied this name through the player reference. Had the reference been filled in after
    // Awake, the copy would be empty even though the pointer check above passes.
    EXPECT_EQ(hud->playerSeenAtAwake, "Player");
}

// Whatever the content wires, a raise never reaches a freed component: each handler ends with
// its target, in the scene as in a template's copies.
TEST_F(SceneBuilderFixture, WiredHandlersEndWithTheComponentTheyCall) {
    engine::Scene* scene = Load("scenes/duel.json");
    ASSERT_NE(scene, nullptr) << testing::PrintToString(Messages(errors));
    auto* pf = scene->Find("Player")->GetComponent<Duelist>();
    auto* bf = scene->Find("Boss")->GetComponent<Duelist>();
    // The two handlers are the scoreboard's ShowHurt and the player's own blade's Drop.
    EXPECT_EQ(pf->onHurt.Count(), 2u);
    world.Destroy(*scene->Find("Scoreboard"));
    world.Destroy(*scene->Find("Boss")->Find("Blade"));
    // The counts are read after a tick, by which time the destroyed objects must be gone and their
    // handlers removed.
    world.Tick(1.0f / 60);
    // Losing the scoreboard takes the count from 2 to 1. The handler left is the blade's, so the
    // raise below brings its drops to 1.
    EXPECT_EQ(pf->onHurt.Count(), 1u);
    pf->onHurt.Invoke(4);
    EXPECT_EQ(scene->Find("Player")->Find("Blade")->GetComponent<Blade>()->drops, 1);
    // The boss's one handler called the blade that was destroyed, so its list is now empty and
    // raising it does nothing.
    EXPECT_EQ(bf->onHurt.Count(), 0u);
    bf->onHurt.Invoke(4);
    EXPECT_EQ(bf->weapon.get(), nullptr) << "a reference to the freed blade reads null";

    // The template's own wiring is untouched: a new copy calls its own blade.
    engine::LoadContext ctx("test", errors);
    ctx.world = &world;
    ctx.assets = &assets;
    engine::GameObject* original = assets.LoadTemplate("scenes/templates/duelist.json", ctx);
    ASSERT_NE(original, nullptr);
    engine::GameObject& copy = world.Instantiate(*original);
    // A fresh copy's blade starts at 0 drops, so reading 1 below means the handler was redirected
    // from the template's blade to the copy's own.
    copy.GetComponent<Duelist>()->onHurt.Invoke(1);
    EXPECT_EQ(copy.Find("Blade")->GetComponent<Blade>()->drops, 1);
}

TEST_F(SceneBuilderFixture, EveryKindOfFaultIsNamedWithFileAndPath) {
    struct Case {
        const char* file;
        std::vector<const char*> messages;  // each the start of one error, in order
    };
    // A fault inside a template is listed under the template's own file. When the template file
    // cannot be read at all, a second error follows at the object's /template, so the missing and
    // NUL path cases expect two. The NUL itself is printed as a backslash and a zero, which keeps
    // it from cutting the message short. The last case puts three faults in one component and
    // expects all three, so building goes on after a fault.
    const Case cases[] = {
        {"broken/unknown_component.json", {"broken/unknown_component.json: /objects/0/components/Nope: unknown component type \"Nope\""}},
        {"broken/unknown_field.json",
         {"broken/unknown_field.json: /objects/0/components/Duelist/speed: expected a field of Duelist (it has: maxHealth, weapon, onHurt), \"speed\" is none"}},
        {"broken/wrong_type.json", {"broken/wrong_type.json: /objects/0/components/Duelist/maxHealth: expected a whole number, got \"lots\""}},
        {"broken/dangling_reference.json",
         {"broken/dangling_reference.json: /objects/0/components/Duelist/weapon: dangling reference: no object \"Nobody\" in scene broken/dangling_reference.json"}},
        {"broken/missing_operation.json",
         {"broken/missing_operation.json: /objects/0/components/Duelist/onHurt/0/operation: expected an operation of Blade (it has: Drop), \"Fly\" is none"}},
        {"broken/wrong_arguments.json",
         {"broken/wrong_arguments.json: /objects/0/components/Duelist/onHurt/0/operation: Scoreboard.Rename(string) does not fit the arguments of Event<int>"}},
        {"broken/missing_component.json",
         {"broken/missing_component.json: /objects/0/components/Duelist/onHurt/0/component: expected a Scoreboard component on A, it has none"}},
        {"broken/missing_template.json",
         {"broken/templates/missing.json: no such content file", "broken/missing_template.json: /objects/0/template: broken/templates/missing.json did not load"}},
        {"broken/template_error.json", {"broken/templates/bad_duelist.json: /components/Duelist/maxHealth: expected a whole number, got 2.5"}},
        {"broken/object_settings.json",
         {"broken/object_settings.json: /objects/0/colour: unknown member of an object",
          "broken/object_settings.json: /objects/0/tag: expected a tag of the project, \"Nope\" is none",
          "broken/object_settings.json: /objects/0/layer: expected a layer of the project, \"Water\" is none"}},
        {"broken/wrong_asset.json", {"broken/wrong_asset.json: /objects/0/components/Scoreboard/gauge: expected an asset of type Meter, \"asset:assets/tuning.json\" is a Tuning"}},
        {"broken/not_json.json", {"broken/not_json.json: /objects/0: not valid JSON: [json.exception.parse_error.101] parse error at line 2"}},
        {"broken/not_a_scene.json", {"broken/not_a_scene.json: /type: expected \"Scene\", got \"Template\""}},
        {"broken/number_overflow.json",
         {"broken/number_overflow.json: /objects/0/components/Duelist/maxHealth: not valid JSON: [json.exception.out_of_range.406] number overflow"}},
        {"broken/duplicate_key.json",
         {"broken/duplicate_key.json: /objects/0/components/Duelist/maxHealth: the key \"maxHealth\" is given twice in one object"}},
        {"broken/nul_path.json",
         {"broken/templates/bad\\0duelist.json: a content path cannot hold a NUL character",
          "broken/nul_path.json: /objects/0/template: broken/templates/bad\\0duelist.json did not load"}},
        {"broken/folder.json", {"broken/folder.json: not a regular file"}},
        {"broken/huge_position.json",
         {"broken/huge_position.json: /objects/0/transform/position/1: expected a number from -1000000 to 1000000, got 1e+39"}},
        {"broken/deep_array.json", {"broken/deep_array.json: /objects/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"}},
        {"broken/deep_children.json", {"broken/deep_children.json: /objects/0/children/0/children/0/children/0/children/0"}},
        {"broken/several.json",
         {"broken/several.json: /objects/0/components/Duelist/maxHealth: expected a whole number, got true",
          "broken/several.json: /objects/0/components/Duelist/onHurt: expected a list",
          "broken/several.json: /objects/0/components/Duelist/weapon: dangling reference: no object \"B\""}},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(Load(c.file), nullptr) << c.file;
        auto got = Messages(errors);
        // The sizes must match before the loop runs, since it indexes the expected list by the
        // number of errors received.
        ASSERT_EQ(got.size(), c.messages.size()) << c.file << ": " << testing::PrintToString(got);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].starts_with(c.messages[i])) << got[i];
    }
    EXPECT_EQ(world.scenes().size(), 1u);  // only the persistent scene: nothing half-loaded

    // Deep nesting is named by the limit it passed.
    for (const auto& [file, limit] : {std::pair{"broken/deep_array.json", "nested deeper than 128 levels"},
                                      std::pair{"broken/deep_children.json", "objects nested deeper than 32 levels"}}) {
        errors.clear();
        EXPECT_EQ(Load(file), nullptr);
        ASSERT_EQ(errors.size(), 1u) << file;
        // Compares the whole message, without file and path, so the limit's number is checked
        // exactly.
        EXPECT_EQ(errors[0].message, limit) << file;
    }
}

TEST_F(SceneBuilderFixture, TheProjectRefusesTwiceNamedTagsAndMissingScenes) {
    // A separate settings object starts without scenes, so whatever it holds afterwards came from
    // the file being loaded.
    engine::ProjectSettings project;
    auto& assets = world.GetSubsystem<engine::Assets>();
    EXPECT_FALSE(engine::LoadProjectSettings(assets, "broken/project_tags.json", project, errors));
    ASSERT_EQ(Messages(errors), (std::vector<std::string>{"broken/project_tags.json: /tags/2: the tag \"Player\" is named twice"}));
    EXPECT_TRUE(project.scenes.empty()) << "a faulty project file is not taken";

    // A scene file missing or of another kind: the settings are there for a check to go on, the
    // answer is still no (the game does not start).
    errors.clear();
    // Returns false yet fills in the settings, so a caller must go by the result and not by
    // whether scenes are present.
    EXPECT_FALSE(engine::LoadProjectSettings(assets, "broken/project_scenes.json", project, errors));
    auto got = Messages(errors);
    ASSERT_EQ(got.size(), 2u) << testing::PrintToString(got);
    EXPECT_TRUE(got[0].starts_with("broken/project_scenes.json: /scenes/1/path: expected a Scene file, broken/gone.json: no such content file")) << got[0];
    EXPECT_EQ(got[1], "broken/project_scenes.json: /scenes/2/path: expected a Scene file, broken/templates/bad_duelist.json is not one");
    // Entries 1 and 2 are the faulty ones, and they stay in the list beside entry 0.
    EXPECT_EQ(project.scenes.size(), 3u);
}
