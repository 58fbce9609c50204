#pragma once
// Small component and asset types that the scene fixtures in tests/fixtures/scenes and
// tests/fixtures/broken name, and a world set up with their tags and layers.
#include "engine/assets/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

#include <string>
#include <vector>

namespace fixtures {

class Meter {
public:
    engine::Event<int> changed;
};

class Blade;

class Duelist : public engine::Component {
    RIPOSTE_COMPONENT(Duelist)
public:
    int maxHealth = 0;
    engine::Ref<Blade> weapon;
    engine::Event<int> onHurt;
};

class Blade : public engine::Component {
    RIPOSTE_COMPONENT(Blade)
public:
    int damage = 0;
    Duelist* owner = nullptr;
    int drops = 0;
    void Drop() { ++drops; }
};

class Scoreboard : public engine::Component {
    RIPOSTE_COMPONENT(Scoreboard)
public:
    Meter* gauge = nullptr;
    engine::GameObject* player = nullptr;
    std::vector<int> shown;
    std::string playerSeenAtAwake;
    void ShowHurt(int amount) { shown.push_back(amount); }
    void Rename(std::string) {}
    void Awake() override { playerSeenAtAwake = player ? player->name : ""; }
};

/// Writes its lifecycle calls into `log` ("Awake Sign", "OnDisable Sign", …).
class LifeProbe : public engine::Component {
    RIPOSTE_COMPONENT(LifeProbe)
public:
    static std::vector<std::string> log;
    void Awake() override { log.push_back("Awake " + gameObject().name); }
    void OnDisable() override { log.push_back("OnDisable " + gameObject().name); }
    void OnDestroy() override { log.push_back("OnDestroy " + gameObject().name); }
};

/// A world whose content folder is tests/fixtures, with the fixtures' tags and layers.
struct FixtureWorld {
    engine::World world;
    engine::Assets& assets;
    FixtureWorld();
};

/// "file: /path: message" of each error.
std::vector<std::string> Messages(const std::vector<engine::LoadError>& errors);

}  // namespace fixtures
