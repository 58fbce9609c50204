#pragma once
// BattleLoseEffect: the defeat screen. TriggerGameOver (the player's death) waits 2 s of real
// time, darkens the full-screen panel to black over `fadeDuration` seconds of game time (it
// holds while time is stopped and stretches in slow motion), plays the defeat sound, waits
// 1.2 s of real time and shows the defeat image. It happens once: a shown panel refuses further
// triggers (two triggers inside the first 2 s both run).
#include "engine/core/Component.hpp"

namespace engine {
class AudioClip;
class Graphic;
class Image;
}  // namespace engine

namespace game {

class AudioEvent;

class BattleLoseEffect : public engine::Component {
    RIPOSTE_COMPONENT(BattleLoseEffect)
public:
    engine::Image* fadePanel = nullptr;       // full screen, darkens to black
    engine::Graphic* gameOverImage = nullptr;  // the defeat image
    /// Game seconds of the darkening.
    float fadeDuration = 0.0f;
    AudioEvent* audioEvent = nullptr;
    engine::AudioClip* baizhenClip = nullptr;  // the defeat sound

    /// Hides the panel and the image.
    void Start() override;
    void TriggerGameOver();

private:
    engine::Routine GameOverRoutine();
};

}  // namespace game
