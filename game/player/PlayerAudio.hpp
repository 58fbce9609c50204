#pragma once
// PlayerAudio: the player's sound cues. Each cue is one request on the player-effects channel,
// and the hurt and death cues add an impact on the enemy-effects channel; the audio router plays
// each channel on a source of its own.
#include "engine/core/Component.hpp"
#include "game/combat/FighterRoles.hpp"

namespace engine {
class AudioClip;
}

namespace game {

class AudioEvent;

class PlayerAudio : public engine::Component, public FighterSounds {
    RIPOSTE_COMPONENT(PlayerAudio)
public:
    AudioEvent* enemyAudioEvent = nullptr;
    AudioEvent* playerAudioEvent = nullptr;
    /// Any skill fired with two or more balls.
    const engine::AudioClip* multi_attack = nullptr;
    /// The single-ball jab.
    const engine::AudioClip* wk_voice_attack = nullptr;
    const engine::AudioClip* wk_parry = nullptr;
    const engine::AudioClip* wk_perfect_dodge = nullptr;
    const engine::AudioClip* wk_appel = nullptr;
    const engine::AudioClip* wk_jumpup = nullptr;
    /// Landing cue, 1 s of real time after take-off.
    const engine::AudioClip* wk_jumpdown = nullptr;
    /// A boss hit box struck the player's stone form.
    const engine::AudioClip* wk_fashu_tttb_success = nullptr;
    const engine::AudioClip* wk_voice_hurt = nullptr;
    /// Impact of a hit on the player (enemy-effects channel).
    const engine::AudioClip* wk_behit1 = nullptr;
    const engine::AudioClip* wk_die = nullptr;

    /// Real seconds from take-off to the landing cue.
    static constexpr float kJumpDownDelay = 1.0f;

    /// Two or more balls: multi_attack, whatever the move; one ball: only the jab (index 3) sounds.
    void PlayAttackAudio(int index, int ballCount);
    void PlayPerfectDodgeAudio();
    void PlayParryAudio() override;
    void PlayAppelAudio();
    void PlayKnockOutAudio() override;
    /// Take-off; the landing cue follows 1 s of real time later, landed or not.
    void PlayJumpUpAudio();
    void PlayJumpDownAudio();
    /// The voice, then the impact on the enemy-effects channel.
    void PlayHurtAudio() override;
    /// The death cry, then the impact on the enemy-effects channel.
    void PlayDieAudio();

private:
    static void Send(AudioEvent* channel, const engine::AudioClip* clip);
    engine::Routine WaitJumpDown();
};

}  // namespace game
