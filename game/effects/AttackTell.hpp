#pragma once
// AttackTell: what a fighter shows before its blow lands, so the other side can read it coming.
// The move's clip starts the tell on its first frame by a clip event:
//   - `Glint`: a star of light at the weapon's tip (an ordinary blow, a guard's counter);
//   - `HeavyTell`: a red flare behind the body, a ring thrown out from it, a red glow of the body
//     and a sound (a heavy blow, which no hit interrupts);
//   - `GroundMark(seconds)`: a mark on the floor where a lunge will land, held for that long.
// A hurt or death clip ends them all (`EndTells`). Everything runs on game time, so slow motion
// and the pause hold a tell together with the move it announces. The pictures sit on objects
// saved inactive, so the fighter's look effects (fades, stone, hit flash) leave them alone.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AudioEvent;

class AttackTell : public engine::Component {
    RIPOSTE_COMPONENT(AttackTell)
public:
    /// The star at the weapon's tip; null: no glint.
    engine::SpriteRenderer* glint = nullptr;
    /// Game seconds a glint lasts.
    float glintSeconds = 0.3f;
    /// Scale the glint swells to at its brightest.
    float glintScale = 1.0f;
    /// The flare behind the body and the ring it throws out; either may be null.
    engine::SpriteRenderer* heavyFlare = nullptr;
    engine::SpriteRenderer* heavyRing = nullptr;
    /// Game seconds of the heavy tell.
    float heavySeconds = 0.45f;
    /// Scale the ring grows to from a quarter of it.
    float ringScale = 2.5f;
    /// The body's glow with the heavy tell (its alpha: how strong), real seconds; the fighter's
    /// HitFeedback draws it.
    engine::Color heavyGlow{1.0f, 0.3f, 0.12f, 0.6f};
    float heavyGlowSeconds = 0.35f;
    /// The mark on the floor; null: no mark.
    engine::SpriteRenderer* groundMark = nullptr;
    /// Channel and clip of the heavy tell's sound; either null: no sound.
    AudioEvent* audioEvent = nullptr;
    const engine::AudioClip* heavySound = nullptr;

    void Glint();
    void HeavyTell();
    /// Shows the floor mark for `seconds` of game time: it spreads out over the first half, then
    /// pulses until it goes.
    void GroundMark(float seconds);
    /// Ends every tell at once.
    void EndTells();

    void Update() override;

private:
    struct Showing {
        float age = -1.0f;  // game seconds since it started; negative: not showing
        float length = 0.0f;
        bool on() const { return age >= 0.0f; }
    };
    static void Show(engine::SpriteRenderer* picture, bool on);
    static void Place(engine::SpriteRenderer* picture, float scale, float alpha);

    Showing glint_, heavy_, mark_;
};

}  // namespace game
