#pragma once
// EnemyAudio: the boss's sound cues. It sends the boss's clips to the sound channels (the audio
// routers play them) and follows a frozen boss with a short sequence: the hit sound at once, a
// continue sound after 2 s, and the break sound when the freeze ends within about 5 s.
#include "engine/core/Component.hpp"
#include "game/combat/FighterRoles.hpp"

namespace engine {
class AudioClip;
}

namespace game {

class AudioEvent;
class Data;

class EnemyAudio : public engine::Component, public FighterSounds {
    RIPOSTE_COMPONENT(EnemyAudio)
public:
    /// The enemy-effects channel.
    AudioEvent* enemyAudioEvent = nullptr;
    /// The player-effects channel (the second hurt sound goes there).
    AudioEvent* playerAudioEvent = nullptr;

    // Clips, set in the scene.
    const engine::AudioClip* wk_parry = nullptr;
    const engine::AudioClip* wk_dodge = nullptr;
    const engine::AudioClip* wk_appel = nullptr;
    /// Hurt sound on the enemy channel.
    const engine::AudioClip* wk_behit1 = nullptr;
    /// Hurt sound on the player channel.
    const engine::AudioClip* wk_behit2 = nullptr;
    /// A player's blow meeting the boss's stone form.
    const engine::AudioClip* wk_fashu_tttb_success = nullptr;
    /// Kept for the template; nothing plays it.
    const engine::AudioClip* wk_fashu_tttb = nullptr;
    /// The boss is frozen.
    const engine::AudioClip* wk_fashu_dss_hit = nullptr;
    /// Once, 2 s into a freeze.
    const engine::AudioClip* wk_fashu_dss_continue = nullptr;
    /// The freeze ends.
    const engine::AudioClip* wk_fashu_dss_break = nullptr;

    /// Real seconds between two checks of the freeze, and where the sequence turns.
    static constexpr float kFrozenTick = 0.1f;
    static constexpr float kFrozenContinueAt = 2.0f;
    static constexpr float kFrozenGiveUpAt = 5.0f;

    void PlayParryAudio() override;
    void PlayDodgeAudio();
    void PlayAppelAudio();
    /// The second hurt sound on the player channel, then the first on the enemy channel.
    void PlayHurtAudio() override;
    /// A player's blow on the stone form.
    void PlayKnockOutAudio() override;
    /// The hit sound of a freeze; starts following the freeze.
    void PlayOnFrozenAudio();
    /// The break sound; stops following the freeze.
    void PlayBreakFrozenAudio();
    /// The boss's death makes no sound of its own.
    void PlayDieAudio() {}

    void Awake() override;

private:
    void Send(AudioEvent* channel, const engine::AudioClip* clip);
    /// Checks the freeze every 0.1 s of real time (a single-precision sum, so the continue sound
    /// comes at the 20th tick and the last check at the 51st).
    engine::Routine WaitFrozenContinue();

    /// The boss's Data, found on the same object at creation.
    Data* data = nullptr;
};

}  // namespace game
