// The game's scene flow from the first scene of the build: start-up reaches the main menu beside
// the persistent scene; the loader serves one request at a time, waits its real-time wait also
// without a fade, raises the after-loaded and new-game channels only for playable scenes, and
// leaves a paused battle with time stopped until the unload; a lost fight ends on the game-over
// panel, whose fight again brings a fresh battle; a scene the content cannot build leads back
// to where the player was, with a notice.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/channels/FadeEvent.hpp"
#include "game/channels/GameSceneEvent.hpp"
#include "game/channels/SceneLoadEvent.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/combat/Attack.hpp"
#include "game/combat/Data.hpp"
#include "game/flow/SceneLoader.hpp"
#include "game/screens/GameOver.hpp"
#include "game/screens/PrepareToFight.hpp"
#include "game/screens/TimeManager.hpp"
#include "DamagedContent.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Time;

constexpr float kFrame = 1.0f / 60.0f;

struct Flow {
    engine::World world;
    engine::Assets& assets = world.GetSubsystem<engine::Assets>();
    engine::SceneManager& scenes = world.GetSubsystem<engine::SceneManager>();
    game::SceneLoadEvent* requests = nullptr;
    std::vector<std::string> heard;  // fades, after-loaded and new-game raises, in order

    explicit Flow(const std::filesystem::path& content = {}) {
        if (!content.empty()) assets.SetContentRoot(content);
        std::vector<engine::LoadError> errors;
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        EXPECT_NE(scenes.LoadSceneNow(world.project.SceneAt(0)->path, engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        requests = assets.Load<game::SceneLoadEvent>("channels/sceneLoad.json");
        assets.Load<game::FadeEvent>("channels/fade.json")->OnEventRaised.Add(this, "fade", [this](engine::Color c, float, bool) {
            heard.push_back(c.a > 0.5f ? "fade in" : "fade out");
        });
        assets.Load<game::VoidEvent>("channels/afterLoaded.json")->OnEventRaised.Add(this, "after", [this] {
            heard.push_back(loader().isLoading() ? "after loaded while loading" : "after loaded");
        });
        assets.Load<game::VoidEvent>("channels/newGame.json")->OnEventRaised.Add(this, "new", [this] { heard.push_back("new game"); });
    }
    ~Flow() {
        Time::SetTimeScale(1.0f);
        for (const char* channel : {"channels/afterLoaded.json", "channels/newGame.json"})
            assets.Load<game::VoidEvent>(channel)->OnEventRaised.RemoveAll(this);
        assets.Load<game::FadeEvent>("channels/fade.json")->OnEventRaised.RemoveAll(this);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    /// Ticks until the loader is idle (a request served), at most `frames`.
    void Settle(int frames = 600) {
        for (int i = 0; i < frames && (loader().isLoading() || scenes.pendingCount() > 0); ++i) Tick();
    }
    game::SceneLoader& loader() { return *world.FindObjectOfType<game::SceneLoader>(); }
    game::GameSceneEvent* Scene(const std::string& name) { return assets.Load<game::GameSceneEvent>("descriptors/" + name + ".json"); }
    bool Loaded(const std::string& name) { return scenes.FindLoaded(Scene(name)->sceneReference.path) != nullptr; }
    void Request(const std::string& name, bool fade) { requests->RaiseLoadRequestEvent(Scene(name), fade); }
};

TEST(SceneFlow, StartUpReachesTheMenuBesideThePersistentSceneWithNewGameSelected) {
    Flow f;
    f.Tick(4);
    std::vector<std::string> names;
    for (engine::Scene* s : f.world.scenes()) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Persistent", "Menu", "DontDestroyOnLoad"}));
    EXPECT_EQ(f.loader().currentLoadScene(), f.Scene("menu"));
    EXPECT_FALSE(f.loader().isLoading());
    EXPECT_TRUE(f.heard.empty());  // the start-up load raises nothing
    engine::GameObject* selected = f.world.GetSubsystem<engine::EventSystem>().currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name, "NewGame");
}

TEST(SceneFlow, ARequestDuringATransitionIsDroppedAndALaterOneIsServed) {
    Flow f;
    f.Tick(4);
    f.Request("battle", true);
    f.Tick(10);
    f.Request("training", true);  // during the fade: dropped, not queued
    f.Settle();
    EXPECT_TRUE(f.Loaded("battle"));
    EXPECT_FALSE(f.Loaded("menu"));
    f.Tick(120);
    EXPECT_FALSE(f.Loaded("training"));
    EXPECT_EQ(f.loader().currentLoadScene(), f.Scene("battle"));
    // After the after-loaded and new-game raises a request goes through again.
    f.Request("training", true);
    f.Settle();
    EXPECT_TRUE(f.Loaded("training"));
    EXPECT_FALSE(f.Loaded("battle"));
}

TEST(SceneFlow, OnlyPlayableScenesRaiseAfterLoadedThenNewGameOnceTheFadeOutIsAsked) {
    Flow f;
    f.Tick(4);
    f.Request("guide", true);
    f.Settle();
    EXPECT_EQ(f.heard, (std::vector<std::string>{"fade in", "fade out", "after loaded", "new game"}));
    f.heard.clear();
    f.Request("menu", true);
    f.Settle();
    EXPECT_TRUE(f.Loaded("menu"));
    EXPECT_EQ(f.heard, (std::vector<std::string>{"fade in", "fade out"}));
}

TEST(SceneFlow, WithoutAFadeTheOldSceneStillWaitsTheFadeDurationInRealTime) {
    Flow f;
    f.Tick(4);
    const double asked = Time::realtimeSinceStartup();
    f.Request("guide", false);
    while (f.Loaded("menu")) f.Tick();
    // The unload came no earlier than the loader's wait, though nothing faded.
    EXPECT_GE(Time::realtimeSinceStartup() - asked + 1e-6, f.loader().fadeDuration);
    EXPECT_LT(Time::realtimeSinceStartup() - asked, f.loader().fadeDuration + 4 * kFrame);
    f.Settle();
    EXPECT_EQ(f.heard, (std::vector<std::string>{"after loaded", "new game"}));
}

TEST(SceneFlow, LeavingAPausedBattleKeepsTimeStoppedUntilTheUnload) {
    Flow f;
    f.Tick(4);
    f.Request("battle", true);
    f.Settle();
    Time::SetTimeScale(0.0f);  // the pause panel
    const double asked = Time::realtimeSinceStartup();
    f.Request("menu", true);
    // The wait before the unload runs on real time with the world still stopped …
    while (Time::realtimeSinceStartup() + kFrame < asked + f.loader().fadeDuration) {
        f.Tick();
        ASSERT_TRUE(f.Loaded("battle"));
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
    // … and time runs again from the moment the unload is asked for.
    while (f.Loaded("battle")) f.Tick();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    f.Settle();
    EXPECT_TRUE(f.Loaded("menu"));
}

TEST(SceneFlow, AFallenSwordsmanGetsTheGameOverPanelAndFightingAgainBringsAFreshCountdown) {
    Flow f;
    f.Tick(4);
    f.Request("battle", true);
    f.Settle();
    auto released = [&] { return f.world.FindObjectOfType<game::PrepareToFight>()->released(); };
    for (int i = 0; i < 400 && !released(); ++i) f.Tick();
    ASSERT_TRUE(released());
    auto& timer = *f.world.Find("Outcome")->GetComponent<game::TimeManager>();
    EXPECT_TRUE(timer.running());

    // The boss lands the last blow.
    game::Data& player = *f.world.FindWithTag("Player")->GetComponent<game::Data>();
    game::Attack& blow = *f.world.FindWithTag("Enemy")->GetComponentsInChildren<game::Attack>(true).front();
    player.currentHealth = 1.0f;
    player.TakeDamage(blow);
    EXPECT_FALSE(timer.running());
    auto& defeat = *f.world.Find("Outcome/DefeatSequence")->GetComponent<game::GameOver>();
    for (int i = 0; i < 600 && !defeat.shown(); ++i) f.Tick();
    ASSERT_TRUE(defeat.shown());
    EXPECT_TRUE(f.world.Find("Outcome/DefeatTitle")->GetComponent<engine::Graphic>()->enabled());
    engine::GameObject* selected = f.world.GetSubsystem<engine::EventSystem>().currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name, "FightAgain");

    // Fight again: the battle comes back whole, both fighters at full health, the countdown anew.
    selected->GetComponent<engine::Button>()->Press();
    f.Settle();
    EXPECT_EQ(f.loader().currentLoadScene(), f.Scene("battle"));
    for (const char* tag : {"Player", "Enemy"}) {
        const game::Data& data = *f.world.FindWithTag(tag)->GetComponent<game::Data>();
        EXPECT_EQ(data.currentHealth, data.maxHealth) << tag;
    }
    EXPECT_FALSE(released());
    EXPECT_FALSE(f.world.Find("Outcome/GameOverPanel"));  // hidden again
    EXPECT_EQ(f.heard, (std::vector<std::string>{"fade in", "fade out", "after loaded", "new game",
                                                  "fade in", "fade out", "after loaded", "new game"}));
}

TEST(SceneFlow, TrainingAndTheGuideAreReachedFromTheMenuAndLeadBack) {
    Flow f;
    f.Tick(4);
    f.world.Find("Menu/Buttons/Training")->GetComponent<engine::Button>()->Press();
    f.Settle();
    ASSERT_TRUE(f.Loaded("training"));
    // The training boss plays the attack asked for with B, and its buttons show.
    f.Tick();
    EXPECT_NE(f.world.Find("Training/TrainingBtn"), nullptr);
    f.world.GetSubsystem<engine::InputSystem>().Inject(engine::input_events::Key(SDL_SCANCODE_B, true));
    f.Tick(2);
    EXPECT_EQ(f.world.Find("WuKong2")->GetComponent<engine::Animator>()->currentState().name, "slash");
    f.world.Find("Training/Back")->GetComponent<engine::Button>()->Press();
    f.Settle();
    ASSERT_TRUE(f.Loaded("menu"));
    f.world.Find("Menu/Buttons/Guide")->GetComponent<engine::Button>()->Press();
    f.Settle();
    ASSERT_TRUE(f.Loaded("guide"));
    // The guide's back button is selected, so Enter leads back.
    EXPECT_EQ(f.world.GetSubsystem<engine::EventSystem>().currentSelectedGameObject(), f.world.Find("Guide/Box/Back"));
    f.world.Find("Guide/Box/Back")->GetComponent<engine::Button>()->Press();
    f.Settle();
    EXPECT_TRUE(f.Loaded("menu"));
}

// New game on content whose battle cannot be built: the refused battle is not taken for the
// current scene; the menu comes back with new game selected, the notice says why for its few
// seconds of real time, no fight's channels are raised, and the menu leads on as before.
TEST(SceneFlow, ASceneThatCannotBeOpenedLeadsBackToTheMenuWithANotice) {
    test_content::DamagedContent damaged;
    engine::Log::SetConsole(false);
    Flow f(damaged.root);
    f.Tick(4);
    engine::GameObject* notice = f.world.Find("RefusedNotice");
    ASSERT_EQ(notice, nullptr) << "hidden until a scene is refused";
    f.world.Find("Menu/Buttons/NewGame")->GetComponent<engine::Button>()->Press();
    f.Settle();
    EXPECT_FALSE(f.Loaded("battle"));
    ASSERT_TRUE(f.Loaded("menu"));
    EXPECT_EQ(f.loader().currentLoadScene(), f.Scene("menu"));
    EXPECT_EQ(f.heard, (std::vector<std::string>{"fade in", "fade out"}));
    EXPECT_EQ(f.world.GetSubsystem<engine::EventSystem>().currentSelectedGameObject(), f.world.Find("Menu/Buttons/NewGame"));
    notice = f.world.Find("RefusedNotice");
    ASSERT_NE(notice, nullptr);
    // Real time: it goes also while the world stands still.
    Time::SetTimeScale(0.0f);
    f.Tick(static_cast<int>(f.loader().noticeSeconds * 60.0f) - 40);
    EXPECT_TRUE(notice->activeSelf());
    f.Tick(60);
    EXPECT_FALSE(notice->activeSelf());
    Time::SetTimeScale(1.0f);
    f.world.Find("Menu/Buttons/Guide")->GetComponent<engine::Button>()->Press();
    f.Settle();
    EXPECT_TRUE(f.Loaded("guide"));
    engine::Log::SetConsole(true);
}

TEST(SceneFlow, TheMenusExitButtonAsksTheGameToQuit) {
    Flow f;
    f.Tick(4);
    EXPECT_FALSE(f.world.quitRequested());
    f.world.Find("Menu/Buttons/Exit")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(f.world.quitRequested());
}

}  // namespace
