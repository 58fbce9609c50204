#pragma once
// The shipped battle in a headless world, played through the same input path as real devices:
// taps, key presses, every control on screen, and the two ways a test ends a fighter (the zone
// beyond the wall, as the arena's rule kills). Counts frames and log lines.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/touch/TouchArea.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace battle_arena {

constexpr float kFrame = 1.0f / 60.0f;

// Every key the game reads: the skill keys, movement, jump, evade, dash, flower, parry, pause.
inline constexpr SDL_Scancode kKeys[] = {
    SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6,
    SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_A, SDL_SCANCODE_D,
    SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_J, SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT,
    SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN,
    SDL_SCANCODE_P, SDL_SCANCODE_ESCAPE};

struct Arena {
    engine::World world;
    engine::InputSystem& input = world.GetSubsystem<engine::InputSystem>();
    long frames = 0;
    long logLines = 0;

    /// The scene named `scene` in the project (the battle by default), from `content` (default:
    /// the shipped content).
    explicit Arena(uint64_t seed, const std::filesystem::path& content = {}, const std::string& scene = "Battle")
        : world(seed) {
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel, std::string_view, const engine::GameObject*) { ++logLines; });
        auto& assets = world.GetSubsystem<engine::Assets>();
        if (!content.empty()) assets.SetContentRoot(content);
        std::vector<engine::LoadError> errors;
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        std::string path = "scenes/battle.json";
        auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
        for (const engine::SceneEntry& s : world.project.scenes)
            if (std::equal(s.name.begin(), s.name.end(), scene.begin(), scene.end(), same)) path = s.path;
        EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow(path, engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    ~Arena() {
        engine::Log::SetListener({});
        engine::Time::SetTimeScale(1.0f);
    }

    void Tick(long n = 1, float seconds = kFrame) {
        for (long i = 0; i < n; ++i, ++frames) world.Tick(seconds);
    }
    /// Window pixels to the normalised position fingers carry.
    engine::Vec2 Normalised(engine::Vec2 pixels) const {
        const engine::Vec2 screen = input.screenSize();
        return {pixels.x / screen.x, pixels.y / screen.y};
    }
    void Tap(engine::Vec2 pixels) {
        input.Inject(engine::input_events::Finger(SDL_FINGERDOWN, 1, Normalised(pixels)));
        Tick();
        input.Inject(engine::input_events::Finger(SDL_FINGERUP, 1, Normalised(pixels)));
        Tick();
    }
    void Press(SDL_Scancode key) {
        input.Inject(engine::input_events::Key(key, true));
        Tick();
        input.Inject(engine::input_events::Key(key, false));
        Tick();
    }
    /// Window pixels of every control on screen now: touch areas (the ball places among them),
    /// buttons and sliders.
    std::vector<engine::Vec2> Controls() const {
        std::vector<engine::Vec2> at;
        auto centre = [&](engine::Component* c) {
            if (auto* rect = c->gameObject().GetComponent<engine::RectTransform>()) at.push_back(rect->ScreenRect().center());
        };
        for (auto* area : world.FindObjectsOfType<game::TouchArea>()) centre(area);
        for (auto* selectable : world.FindObjectsOfType<engine::Selectable>()) centre(selectable);
        return at;
    }
    /// Leaves the guide page and the pause panel as a player would, so the fight goes on.
    void Resume() {
        for (int i = 0; i < 3 && engine::Time::timeScale() == 0.0f; ++i) {
            if (engine::GameObject* back = world.Find("HUD/GuidePanel/Box/Back"))
                Tap(back->GetComponent<engine::RectTransform>()->ScreenRect().center());
            if (engine::Time::timeScale() == 0.0f) Press(SDL_SCANCODE_ESCAPE);
        }
    }
    /// Puts a fighter into the zone beyond the left wall, where the arena's rule kills it.
    void Banish(const char* fighter) {
        engine::GameObject* f = world.Find(fighter);
        ASSERT_NE(f, nullptr) << fighter;
        f->transform.SetPosition(world.Find("Arena/OutsideLeft")->transform.position());
    }
    bool Alive(const char* fighter) const { return world.Find(fighter) != nullptr; }
};

}  // namespace battle_arena
