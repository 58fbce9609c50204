/*
 * Plays no sound itself: it hands the victory clip to an audio channel, and whoever listens there
 * picks the source that plays it.
 */
#include "game/audio/UIAudio.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/channels/AudioEvent.hpp"

namespace game {

RIPOSTE_REFLECT(UIAudio, t) {
    t.Field("audioEvent", &UIAudio::audioEvent);
    t.Field("battle_win", &UIAudio::battle_win);
    t.Field("comfirm", &UIAudio::comfirm);
    t.Operation("PlayBattlewinAudio", &UIAudio::PlayBattlewinAudio);
}

void UIAudio::PlayBattlewinAudio() {
    if (audioEvent) audioEvent->RaisedEvent(battle_win);
}

}  // namespace game
