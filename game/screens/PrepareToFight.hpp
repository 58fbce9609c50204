#pragma once
// PrepareToFight: the countdown that opens every battle. From the scene's first frame, in real
// seconds (they run while the world is frozen):
//   0    the preparation sound (interface channel)
//   0.3  the world stops (time scale 0); "3" over the translucent background
//   1.3  "2";  2.3  "1"
//   3.3  the fight image; the background starts fading; the music is raised (music channel)
//   4.3  every image hides; unless the game is paused, time runs again (scale 1) and
//        BeginToFight is raised — the scene binds to it what starts with the fight (the fight
//        timer). Paused (the pause panel, or its guide page or settings screen, open) the
//        countdown is held: BeginToFight is raised once the player closes the panel, so the
//        fight timer still starts.
// The images draw above the HUD, so they hide while the game is paused and come back after.
// The steps are measured from the first frame, not chained, so the release comes 4.3 s after it
// whatever the frame lengths.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class AudioClip;
class GameObject;
class Graphic;
}  // namespace engine

namespace game {

class AudioEvent;

class PrepareToFight : public engine::Component {
    RIPOSTE_COMPONENT(PrepareToFight)
public:
    /// Real seconds the background takes to fade once the fight image shows.
    float fadeDuration = 0.0f;
    // The images of each step: shown and hidden by enabling their graphic (objects stay active).
    engine::Graphic* three = nullptr;
    engine::Graphic* two = nullptr;
    engine::Graphic* one = nullptr;
    engine::Graphic* fight = nullptr;
    engine::Graphic* backGround = nullptr;
    engine::GameObject* pausePanel = nullptr;
    AudioEvent* UIAudioEvent = nullptr;
    AudioEvent* BGMAudioEvent = nullptr;
    engine::AudioClip* prepareClip = nullptr;
    engine::AudioClip* BGM = nullptr;
    /// Raised once at the release.
    engine::Event<> BeginToFight;

    void Start() override;
    /// Hides the images while the game is paused.
    void Update() override;
    /// Shows the images of step 3, 2, 1, 0 (the fight image) or 4 (none); other values change nothing.
    void SwitchImage(int index);

    /// True once BeginToFight has been raised.
    bool released() const { return released_; }

private:
    engine::Routine WaitSwitchImage();
    /// Waits until `seconds` of real time have passed since the first frame.
    engine::WaitRealtime Until(double seconds) const;
    engine::Routine FadeOut();

    /// Shows the images of `index` (as SwitchImage) unless the pause panel covers them.
    void ShowStep(int index);
    /// True from the frame the pause panel shows until time runs again after it.
    bool Paused();

    double startedAt_ = 0.0;  // real time of the first frame
    int step_ = 4;            // the images the countdown is at (SwitchImage's index)
    bool covered_ = false;    // the images were hidden for a pause at the last Update
    bool paused_ = false;     // see Paused()
    bool released_ = false;
};

}  // namespace game
