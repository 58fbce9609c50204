#pragma once
// HitFeedback: what a fighter shows when a blow lands on it. Its body flashes white for a few
// frames, sparks fly from where the blow met it, and a heavy blow (a hit box that shakes the
// camera hard: it carries StrongAttack) holds game time for a moment, the hit-stop, unless slow
// motion already runs (a parry, a knock-out, the victory banner). The flash and the sparks run on
// real time, so they play through the hit-stop; their brightness follows the "flashStrength"
// setting (0: none).
//
// `FlashBody` tints the body toward a colour for a while: the hit flash uses white, the heavy
// blow's tell a red glow. The body's renderers are those switched on when the fighter wakes (the
// same ones its fades take), so hit boxes, tells and these sparks are left out.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Attack;
class Data;

class HitFeedback : public engine::Component {
    RIPOSTE_COMPONENT(HitFeedback)
public:
    /// Real seconds of the white flash: full for the first half, fading over the second.
    float flashSeconds = 0.1f;
    /// Real seconds game time holds at a heavy blow.
    float hitStopSeconds = 0.07f;
    /// The object holding the sparks (saved inactive); placed at the contact point.
    engine::GameObject* sparkRoot = nullptr;
    /// Sparks; each flies out along its own local +x.
    std::vector<engine::SpriteRenderer*> sparks;
    /// Real seconds of the sparks' flight, and world units they fly.
    float sparkSeconds = 0.22f;
    float sparkDistance = 9.0f;

    /// Tints the body toward `color` (its alpha: how far) for `seconds` of real time, fading
    /// over the second half; a new call replaces a running one.
    void FlashBody(engine::Color color, float seconds);
    /// A blow landed on this fighter (its Data's OnHitLanded).
    void OnHitLanded(const Attack& hitBox, int damage);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Where a hit box met a fighter: the middle of the overlap of the box and the fighter's hurt
    /// box (world bounds), or half-way between them when they do not overlap.
    static engine::Vec2 ContactPoint(const engine::GameObject& hitBox, const engine::GameObject& fighter);

private:
    void WriteFlash(engine::Color color);
    float Strength() const;

    Data* data_ = nullptr;
    std::vector<engine::SpriteRenderer*> body_;
    std::vector<engine::MaterialPropertyBlock> blocks_;
    engine::Color flashColor_{1.0f, 1.0f, 1.0f, 0.0f};
    float flashAge_ = -1.0f;  // real seconds since the flash began; negative: none
    float flashLength_ = 0.0f;
    bool flashing_ = false;    // a flash is written on the body
    engine::Vec2 sparkAt_;
    float sparkAge_ = -1.0f;
    float sparkLevel_ = 1.0f;
    std::vector<engine::Vec2> sparkHomes_;
};

}  // namespace game
