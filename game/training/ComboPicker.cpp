/*
 * Keeps the picked combo and the repeat choice in the world's TrainingSession and draws them on
 * the labels and boxes. Every change of combo goes through Pick, which checks the index and then
 * calls Show; every request to the boss goes through Play, whether it comes from the button, the
 * key or the idle timer in Update. Start has to run first, as it resolves the play key and brings
 * the session's stored indexes into range.
 */
#include "game/training/ComboPicker.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/enemy/WuKong2.hpp"

#include <fmt/format.h>

namespace game {

RIPOSTE_REFLECT(ComboPicker, t) {
    t.Field("boss", &ComboPicker::boss);
    t.Field("comboNames", &ComboPicker::comboNames);
    t.Field("comboLabel", &ComboPicker::comboLabel);
    t.Field("stepBoxes", &ComboPicker::stepBoxes);
    t.Field("stepLabels", &ComboPicker::stepLabels);
    t.Field("arrows", &ComboPicker::arrows);
    t.Field("attackColor", &ComboPicker::attackColor);
    t.Field("heavyAttackColor", &ComboPicker::heavyAttackColor);
    t.Field("spellColor", &ComboPicker::spellColor);
    t.Field("guardColor", &ComboPicker::guardColor);
    t.Field("evadeColor", &ComboPicker::evadeColor);
    // CycleRepeat takes an index modulo the size of this list, so an empty list must be refused
    // here; an empty string means the value is accepted.
    t.Field("repeatIntervals", &ComboPicker::repeatIntervals, [](const std::vector<float>& v) -> std::string {
        if (v.empty()) return "expected at least one interval (0: no repeat)";
        for (float s : v)
            if (s < 0.0f || s > 60.0f) return fmt::format("expected intervals of 0 … 60 s, got {}", s);
        return {};
    });
    t.Field("repeatLabel", &ComboPicker::repeatLabel);
    t.Field("repeatCaption", &ComboPicker::repeatCaption);
    t.Field("repeatOffText", &ComboPicker::repeatOffText);
    t.Field("repeatEveryText", &ComboPicker::repeatEveryText);
    t.Field("playKey", &ComboPicker::playKey);
    t.Operation("PreviousCombo", &ComboPicker::PreviousCombo);
    t.Operation("NextCombo", &ComboPicker::NextCombo);
    t.Operation("PlayPicked", &ComboPicker::PlayPicked);
    t.Operation("CycleRepeat", &ComboPicker::CycleRepeat);
}

// Looked up on first use and kept in a mutable member, so that the const getters can call it.
TrainingSession& ComboPicker::Session() const {
    if (!session_) session_ = &TrainingSession::Of(world());
    return *session_;
}

int ComboPicker::ComboCount() const { return boss ? static_cast<int>(boss->combos.size()) : 0; }

int ComboPicker::picked() const { return Session().combo; }

// An index outside the list reads as 0, which means no repeat.
float ComboPicker::repeatInterval() const {
    const int i = Session().repeatIndex;
    return i >= 0 && i < static_cast<int>(repeatIntervals.size()) ? repeatIntervals[static_cast<size_t>(i)] : 0.0f;
}

void ComboPicker::Start() {
    // SDL gives SDL_SCANCODE_UNKNOWN for a name it does not know, and Update then ignores the key.
    playScancode_ = SDL_GetScancodeFromName(playKey.c_str());
    TrainingSession& s = Session();
    // The index comes from the session and need not fit this picker's list.
    if (s.repeatIndex < 0 || s.repeatIndex >= static_cast<int>(repeatIntervals.size())) s.repeatIndex = 0;
    // The combo that beat the player in battle, asked for by "practise".
    if (s.practiseCombo >= 0) {
        Pick(s.practiseCombo);
        // Cleared so that the request is served once; a later start falls back to the session's
        // combo.
        s.practiseCombo = -1;
    } else {
        // Picking the stored combo again checks it against this boss's combos and draws the
        // diagram.
        Pick(s.combo);
    }
}

void ComboPicker::Update() {
    const engine::InputSystem& input = world().GetSubsystem<engine::InputSystem>();
    // The play key waits while the game stands still (paused), as the room's other keys do.
    if (engine::Time::timeScale() == 0.0f) return;
    if (playScancode_ != SDL_SCANCODE_UNKNOWN && input.keyboard().WasPressedThisFrame(playScancode_)) Play("key");
    const float interval = repeatInterval();
    if (!boss || interval <= 0.0f) return;
    const WuKong2& b = *boss;
    const bool idle = b.CurrentStateId() == NPCstate::idle && !b.isAttack && !b.isEvade && !b.isSpell && !b.isHurt && !b.isDead;
    // Any moment out of idle starts the count afresh, so the interval measures one unbroken stand.
    // With an interval of 2 s, 1.5 s of idle followed by a hit counts for nothing.
    idleSeconds_ = idle ? idleSeconds_ + engine::Time::deltaTime() : 0.0f;
    // Play sets the count back to zero, so if the boss does not start the combo, the next request
    // comes a full interval later rather than on the next frame.
    if (idleSeconds_ >= interval) Play("repeat");
}

void ComboPicker::PreviousCombo() {
    const int n = ComboCount();
    // Adding n before the modulo keeps the result from going negative: from 0 with 5 combos, (0 +
    // 5 - 1) % 5 is 4, the last one.
    if (n > 0) Pick((picked() + n - 1) % n);
}

void ComboPicker::NextCombo() {
    const int n = ComboCount();
    if (n > 0) Pick((picked() + 1) % n);
}

void ComboPicker::PlayPicked() { Play("button"); }

void ComboPicker::CycleRepeat() {
    TrainingSession& s = Session();
    // Wraps to the first interval after the last: with four intervals, index 3 goes to 0.
    s.repeatIndex = (s.repeatIndex + 1) % static_cast<int>(repeatIntervals.size());
    // Idle time gathered under the old interval must not set off the new one at once.
    idleSeconds_ = 0.0f;
    RIPOSTE_TRACE("training.option", "option", "repeat", "value", repeatInterval());
    Show();
}

void ComboPicker::Play(const char* source) {
    idleSeconds_ = 0.0f;
    if (!boss || ComboCount() == 0) return;
    const int index = picked();
    RIPOSTE_TRACE("training.combo", "index", index, "name",
                  index < static_cast<int>(comboNames.size()) ? comboNames[static_cast<size_t>(index)] : std::string(), "source", source);
    boss->PlayCombo(index);
}

void ComboPicker::Pick(int index) {
    const int n = ComboCount();
    // An index the boss does not have falls back to 0, which is also what is stored when there are
    // no combos.
    Session().combo = n > 0 && index >= 0 && index < n ? index : 0;
    RIPOSTE_TRACE("training.pick", "index", Session().combo);
    Show();
}

engine::Color ComboPicker::ColorOf(ComboStepEntry::Kind kind) const {
    switch (kind) {
        case ComboStepEntry::Kind::attack: return attackColor;
        case ComboStepEntry::Kind::heavyAttack: return heavyAttackColor;
        case ComboStepEntry::Kind::spell: return spellColor;
        case ComboStepEntry::Kind::guard: return guardColor;
        case ComboStepEntry::Kind::evade: return evadeColor;
    }
    return engine::Color::White();
}

void ComboPicker::Show() {
    const int index = picked();
    const int n = ComboCount();
    if (comboLabel) {
        const std::string name = index < static_cast<int>(comboNames.size()) ? comboNames[static_cast<size_t>(index)] : std::string();
        comboLabel->text = fmt::format("{} / {}  {}", index + 1, n, name);
    }
    if (repeatLabel) {
        const float interval = repeatInterval();
        repeatLabel->text = repeatCaption + " · " + (interval > 0.0f ? fmt::format("{} {:g} s", repeatEveryText, interval) : repeatOffText);
    }
    const WuKong2::Combo empty;
    // A count above zero implies a boss, so the pointer is followed only when it is set; otherwise
    // the empty combo hides every box and arrow.
    const WuKong2::Combo& steps = n > 0 ? boss->ComboAt(index) : empty;
    const size_t slots = stepBoxes.size();
    for (size_t i = 0; i < slots; ++i) {
        engine::Image* box = stepBoxes[i];
        if (!box) continue;
        const bool used = i < steps.size();
        box->gameObject().SetActive(used);
        if (!used) continue;
        // With 6 boxes and 8 steps, the sixth box becomes "…" in white and stands for steps 6 to
        // 8; with exactly 6 steps it shows its own step.
        const bool cut = i + 1 == slots && steps.size() > slots;  // the row is full: the rest is "…"
        const ComboStepEntry* entry = FindComboStep(static_cast<int>(steps[i]));
        // A step without an entry in the step table stays visible, as a white box marked "?".
        box->color = entry && !cut ? ColorOf(entry->kind) : engine::Color::White();
        if (i < stepLabels.size() && stepLabels[i]) stepLabels[i]->text = cut ? "…" : entry ? std::string(entry->name) : "?";
    }
    // An arrow needs a box on both sides: 3 steps in 6 boxes show arrows 0 and 1.
    for (size_t i = 0; i < arrows.size(); ++i)
        if (arrows[i]) arrows[i]->SetActive(i + 1 < std::min(steps.size(), slots));
}

}  // namespace game
