#pragma once
// DamageNumbers: the damage of each blow as a number that springs up above the fighter it hurt,
// rises and fades. It listens to the health channel: a fall in a fighter's health is a blow (a
// rise, a new game, is not). The numbers are a pool of texts below `numbers`' object on the HUD
// canvas, anchored at its lower-left corner; each follows its point in the world as the camera
// moves. Real time, so the hit-stop and slow motion do not hold them. Shown while the
// "damageNumbers" setting is on.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DataEvent;
struct HealthChange;

class DamageNumbers : public engine::Component {
    RIPOSTE_COMPONENT(DamageNumbers)
public:
    /// The health channel.
    DataEvent* dataEvent = nullptr;
    /// The pool; the oldest showing number is reused when all are out.
    std::vector<engine::Text*> numbers;
    /// Real seconds a number shows, and world units it rises meanwhile.
    float seconds = 0.8f;
    float rise = 10.0f;
    /// Colours of the boss's and the swordsman's losses.
    engine::Color enemyColor{1.0f, 0.88f, 0.45f, 1.0f};
    engine::Color playerColor{1.0f, 0.36f, 0.3f, 1.0f};
    /// A blow of at least this much shows larger.
    int bigDamage = 16;

    void OnHealthEvent(HealthChange change);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Shown {
        engine::Vec2 at;       // world point the number rises from
        float age = -1.0f;     // real seconds; negative: free
        float fontSize = 0.0f;
    };
    struct Known {
        const engine::GameObject* fighter;
        float health;
    };
    void Show(engine::Vec2 at, int damage, engine::Color color);

    std::vector<Shown> shown_;
    std::vector<Known> known_;  // last health heard of each fighter
};

}  // namespace game
