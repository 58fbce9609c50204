/*
 * Turns the boss's sound cues into clips raised on two event channels, all through Send; only the
 * hurt cue uses both. The freeze is the one cue that lasts: PlayOnFrozenAudio starts a routine
 * that polls the Data found in Awake, and PlayBreakFrozenAudio, called by that routine or from
 * outside, ends it. The cues are registered by name as operations.
 */
#include "game/enemy/EnemyAudio.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/combat/Data.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(EnemyAudio, t) {
    t.Field("enemyAudioEvent", &EnemyAudio::enemyAudioEvent);
    t.Field("playerAudioEvent", &EnemyAudio::playerAudioEvent);
    t.Field("wk_parry", &EnemyAudio::wk_parry);
    t.Field("wk_dodge", &EnemyAudio::wk_dodge);
    t.Field("wk_appel", &EnemyAudio::wk_appel);
    t.Field("wk_behit1", &EnemyAudio::wk_behit1);
    t.Field("wk_behit2", &EnemyAudio::wk_behit2);
    t.Field("wk_fashu_tttb_success", &EnemyAudio::wk_fashu_tttb_success);
    t.Field("wk_fashu_tttb", &EnemyAudio::wk_fashu_tttb);
    t.Field("wk_fashu_dss_hit", &EnemyAudio::wk_fashu_dss_hit);
    t.Field("wk_fashu_dss_continue", &EnemyAudio::wk_fashu_dss_continue);
    t.Field("wk_fashu_dss_break", &EnemyAudio::wk_fashu_dss_break);
    t.Operation("PlayParryAudio", &EnemyAudio::PlayParryAudio);
    t.Operation("PlayDodgeAudio", &EnemyAudio::PlayDodgeAudio);
    t.Operation("PlayAppelAudio", &EnemyAudio::PlayAppelAudio);
    t.Operation("PlayHurtAudio", &EnemyAudio::PlayHurtAudio);
    t.Operation("PlayKnockOutAudio", &EnemyAudio::PlayKnockOutAudio);
    t.Operation("PlayOnFrozenAudio", &EnemyAudio::PlayOnFrozenAudio);
    t.Operation("PlayBreakFrozenAudio", &EnemyAudio::PlayBreakFrozenAudio);
    t.Operation("PlayDieAudio", &EnemyAudio::PlayDieAudio);
}

void EnemyAudio::Awake() { data = gameObject().GetComponent<Data>(); }

void EnemyAudio::Send(AudioEvent* channel, const engine::AudioClip* clip) {
    // A cue on an unset channel is dropped; a clip left unset is still raised, as null.
    if (channel) channel->RaisedEvent(clip);
}

void EnemyAudio::PlayParryAudio() { Send(enemyAudioEvent, wk_parry); }

void EnemyAudio::PlayDodgeAudio() { Send(enemyAudioEvent, wk_dodge); }

void EnemyAudio::PlayAppelAudio() { Send(enemyAudioEvent, wk_appel); }

void EnemyAudio::PlayHurtAudio() {
    Send(playerAudioEvent, wk_behit2);
    Send(enemyAudioEvent, wk_behit1);
}

void EnemyAudio::PlayKnockOutAudio() {
    engine::Log::Info("触发铜头音效", &gameObject());
    Send(enemyAudioEvent, wk_fashu_tttb_success);
}

void EnemyAudio::PlayOnFrozenAudio() {
    Send(enemyAudioEvent, wk_fashu_dss_hit);
    StartRoutine(WaitFrozenContinue());
}

// Stopping the routine matters when the call comes from outside it: left running, it would find
// the freeze over at its next tick and play the break sound again.
void EnemyAudio::PlayBreakFrozenAudio() {
    engine::Log::Info("破定音效", &gameObject());
    Send(enemyAudioEvent, wk_fashu_dss_break);
    // The only routines this component runs are the freeze's.
    StopAllRoutines();
}

// Real time: the freeze itself is counted on real time by Data.
engine::Routine EnemyAudio::WaitFrozenContinue() {
    float elapsed = 0.0f;
    do {
        co_await engine::WaitRealtime(kFrozenTick);
        elapsed += kFrozenTick;
        // A missing Data counts as a freeze already over, so the break sound then comes at the
        // first tick.
        if (!data || !data->isFrozen) {
            PlayBreakFrozenAudio();
            co_return;
        }
    } while (elapsed < kFrozenContinueAt);
    Send(enemyAudioEvent, wk_fashu_dss_continue);
    // elapsed carries on from the first loop, so the 5 s limit counts from the routine's start. A
    // freeze that outlasts it gets no break sound from here.
    do {
        co_await engine::WaitRealtime(kFrozenTick);
        elapsed += kFrozenTick;
        if (!data || !data->isFrozen) {
            PlayBreakFrozenAudio();
            co_return;
        }
    } while (elapsed < kFrozenGiveUpAt);
}

}  // namespace game
