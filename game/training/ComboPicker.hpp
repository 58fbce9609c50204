#pragma once
// ComboPicker: the training room's boss attack picker, beside the boss's own B / N / M requests.
// The player steps through the boss's combos by name (PreviousCombo / NextCombo), sees the picked
// combo's steps drawn as a row of boxes coloured by the kind of step, and has the boss play it:
// PlayPicked (its button or `playKey`) starts it at once, and a repeat interval from
// `repeatIntervals` has the boss play it again whenever it has stood idle that long (game time,
// so a slower game waits longer too). The picked combo and the interval are kept in the world's
// TrainingSession; a combo that "practise" asks for is picked as the room starts.
// Traced: "training.combo" (index, name, source "button" / "key" / "repeat"), "training.pick".
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/combat/Moves.hpp"
#include "game/training/TrainingSession.hpp"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class WuKong2;

class ComboPicker : public engine::Component {
    RIPOSTE_COMPONENT(ComboPicker)
public:
    engine::Ref<WuKong2> boss;
    /// The combos' names, in the boss's order; a combo without one is shown by its number.
    std::vector<std::string> comboNames;
    /// Shows "n / count  name" of the picked combo.
    engine::Text* comboLabel = nullptr;
    /// The diagram: one box and label per step (the slots left over are hidden; a combo longer
    /// than the row ends in "…"), and the arrows between boxes (arrow i follows box i).
    std::vector<engine::Image*> stepBoxes;
    std::vector<engine::Text*> stepLabels;
    std::vector<engine::GameObject*> arrows;
    /// A box's colour by the step's kind.
    engine::Color attackColor = engine::Color::White();
    engine::Color heavyAttackColor = engine::Color::White();
    engine::Color spellColor = engine::Color::White();
    engine::Color guardColor = engine::Color::White();
    engine::Color evadeColor = engine::Color::White();

    /// Game seconds of idle before the boss plays the picked combo again; 0 is "no repeat".
    std::vector<float> repeatIntervals{0.0f, 1.0f, 2.0f, 4.0f};
    /// The repeat button's label: "caption · off" or "caption · every 2 s".
    engine::Text* repeatLabel = nullptr;
    std::string repeatCaption = "repeat";
    std::string repeatOffText = "off";
    /// Put before the interval: "every 2 s".
    std::string repeatEveryText = "every";
    /// Plays the picked combo (SDL key name).
    std::string playKey = "C";

    void PreviousCombo();
    void NextCombo();
    /// The picked combo, now.
    void PlayPicked();
    void CycleRepeat();

    int picked() const;
    float repeatInterval() const;

    void Start() override;
    void Update() override;

private:
    TrainingSession& Session() const;
    void Play(const char* source);
    void Pick(int index);
    void Show();
    engine::Color ColorOf(ComboStepEntry::Kind kind) const;
    int ComboCount() const;

    mutable engine::Ref<TrainingSession> session_;
    SDL_Scancode playScancode_ = SDL_SCANCODE_UNKNOWN;
    float idleSeconds_ = 0.0f;  // game time the boss has stood idle since it last played
};

}  // namespace game
