/*
 * Turns the player's actions into clip requests raised on two event channels. Each cue method
 * picks its clip and passes it to Send, which does the raising, so no cue touches an audio source
 * itself. The jump cue also starts a routine that requests the landing sound later. Channels and
 * clips are fields registered for reflection at the end.
 */
#include "game/player/PlayerAudio.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/combat/Moves.hpp"

namespace game {

void PlayerAudio::Send(AudioEvent* channel, const engine::AudioClip* clip) {
    // An unassigned channel or clip makes the cue silent, so callers need no checks of their own.
    if (channel && clip) channel->RaisedEvent(clip);
}

void PlayerAudio::PlayAttackAudio(int index, int ballCount) {
    // The ball count is tested first, so the move is looked up only for fewer than two balls.
    // Index 3 with 3 balls requests multi_attack; with 1 ball it requests wk_voice_attack if its
    // entry is voiced. An index with no entry stays silent.
    if (ballCount >= 2) Send(playerAudioEvent, multi_attack);
    else if (const MoveEntry* move = FindMove(index); move && move->voiced) Send(playerAudioEvent, wk_voice_attack);
}

void PlayerAudio::PlayPerfectDodgeAudio() { Send(playerAudioEvent, wk_perfect_dodge); }

void PlayerAudio::PlayParryAudio() { Send(playerAudioEvent, wk_parry); }

void PlayerAudio::PlayAppelAudio() { Send(playerAudioEvent, wk_appel); }

void PlayerAudio::PlayKnockOutAudio() { Send(playerAudioEvent, wk_fashu_tttb_success); }

void PlayerAudio::PlayJumpUpAudio() {
    Send(playerAudioEvent, wk_jumpup);
    // Each jump has its own landing cue: two jumps within a second give two.
    StartRoutine(WaitJumpDown());
}

void PlayerAudio::PlayJumpDownAudio() { Send(playerAudioEvent, wk_jumpdown); }

void PlayerAudio::PlayHurtAudio() {
    Send(playerAudioEvent, wk_voice_hurt);
    // Goes out on the other channel, so a missing enemy channel costs the impact but not the
    // voice.
    Send(enemyAudioEvent, wk_behit1);
}

void PlayerAudio::PlayDieAudio() {
    Send(playerAudioEvent, wk_die);
    Send(enemyAudioEvent, wk_behit1);
}

engine::Routine PlayerAudio::WaitJumpDown() {
    // Counts real time, so slowed or paused game time does not delay the cue.
    co_await engine::WaitRealtime(kJumpDownDelay);
    PlayJumpDownAudio();
}

RIPOSTE_REFLECT(PlayerAudio, t) {
    t.Field("enemyAudioEvent", &PlayerAudio::enemyAudioEvent);
    t.Field("playerAudioEvent", &PlayerAudio::playerAudioEvent);
    t.Field("multi_attack", &PlayerAudio::multi_attack);
    t.Field("wk_voice_attack", &PlayerAudio::wk_voice_attack);
    t.Field("wk_parry", &PlayerAudio::wk_parry);
    t.Field("wk_perfect_dodge", &PlayerAudio::wk_perfect_dodge);
    t.Field("wk_appel", &PlayerAudio::wk_appel);
    t.Field("wk_jumpup", &PlayerAudio::wk_jumpup);
    t.Field("wk_jumpdown", &PlayerAudio::wk_jumpdown);
    t.Field("wk_fashu_tttb_success", &PlayerAudio::wk_fashu_tttb_success);
    t.Field("wk_voice_hurt", &PlayerAudio::wk_voice_hurt);
    t.Field("wk_behit1", &PlayerAudio::wk_behit1);
    t.Field("wk_die", &PlayerAudio::wk_die);
    t.Operation("PlayAttackAudio", &PlayerAudio::PlayAttackAudio);
    t.Operation("PlayPerfectDodgeAudio", &PlayerAudio::PlayPerfectDodgeAudio);
    t.Operation("PlayParryAudio", &PlayerAudio::PlayParryAudio);
    t.Operation("PlayAppelAudio", &PlayerAudio::PlayAppelAudio);
    t.Operation("PlayKnockOutAudio", &PlayerAudio::PlayKnockOutAudio);
    t.Operation("PlayJumpUpAudio", &PlayerAudio::PlayJumpUpAudio);
    t.Operation("PlayJumpDownAudio", &PlayerAudio::PlayJumpDownAudio);
    t.Operation("PlayHurtAudio", &PlayerAudio::PlayHurtAudio);
    t.Operation("PlayDieAudio", &PlayerAudio::PlayDieAudio);
}

}  // namespace game
