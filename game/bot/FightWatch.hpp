#pragma once
// FightWatch: tells when a fight is over. The fight ends after the first death, once the
// outcome panel (a GameOver of the scene) is shown; in a scene without one, once the death
// animation has played out: when the fallen fighter's object is gone (its death clip ends by
// destroying it), or its animator has finished the state it was in when it fell to its last
// frame. Call Check after every frame; it reads the fighters, and stops reading them once a
// death makes them go away.
#include "game/bot/FightReport.hpp"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class World;
}  // namespace engine

namespace game {

class Data;

class FightWatch {
public:
    /// Finds the fighters: the objects tagged "Player" and "Enemy" and their Data.
    explicit FightWatch(engine::World& world);

    /// Both fighters were found.
    bool ok() const { return player_.data && boss_.data; }
    const std::string& playerName() const { return player_.name; }
    const std::string& bossName() const { return boss_.name; }

    /// After a frame: notes a death and whether its animation has played out.
    void Check();
    bool over() const { return over_; }
    /// Who won: the survivor of the first death, or nobody yet.
    FightReport::Outcome outcome() const { return outcome_; }

    /// Health and maximum health as last seen into `report`.
    void Fill(FightReport& report) const;

private:
    struct Fighter {
        engine::GameObject* object = nullptr;  // null once it is gone
        Data* data = nullptr;
        engine::Animator* animator = nullptr;
        std::string tag;
        std::string name;
        float health = 0.0f;
        float maxHealth = 0.0f;
    };
    void Find(Fighter& f, const char* tag);
    /// The fighter's object is still the one tagged for it (not destroyed).
    bool StillThere(const Fighter& f) const;
    bool DeathPlayedOut(Fighter& f);
    bool PanelShown() const;

    engine::World& world_;
    Fighter player_;
    Fighter boss_;
    Fighter* fallen_ = nullptr;
    FightReport::Outcome outcome_ = FightReport::Outcome::Time;
    bool over_ = false;
    /// The objects of the scene's GameOver panels, noted at the first death.
    std::vector<engine::GameObject*> panels_;
};

}  // namespace game
