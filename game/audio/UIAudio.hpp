#pragma once
// UIAudio: the victory sound, raised on the channel the scene gives it when the victory banner
// shows.
#include "engine/core/Component.hpp"

namespace engine {
class AudioClip;
}

namespace game {

class AudioEvent;

class UIAudio : public engine::Component {
    RIPOSTE_COMPONENT(UIAudio)
public:
    AudioEvent* audioEvent = nullptr;
    engine::AudioClip* battle_win = nullptr;  // the victory sound
    engine::AudioClip* comfirm = nullptr;     // kept for the scenes; nothing plays it

    /// Raises `audioEvent` with `battle_win`; nothing without a channel.
    void PlayBattlewinAudio();
};

}  // namespace game
