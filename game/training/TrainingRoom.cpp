/*
 * Keeps the room's options in the world's TrainingSession and brings the game into line with them:
 * a toggle changes the session, then Apply writes the options out to the hit box view, the
 * fighters' Data, the game speed and the labels. Start takes the session as it finds it, so an
 * open panel or a speed already chosen holds from the beginning. It also records the places and
 * scales that ResetPositions puts back, and the health that Refill compares with, so it has to run
 * before either. Update reads the keys and then sees to the health of both fighters.
 */
#include "game/training/TrainingRoom.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Fighter.hpp"
#include "game/enemy/Enemy.hpp"
#include "game/skillballs/Spawner.hpp"
#include "game/training/HitBoxView.hpp"
#include "game/training/TrainingSession.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

using engine::Time;

RIPOSTE_REFLECT(TrainingRoom, t) {
    t.Field("panel", &TrainingRoom::panel);
    t.Field("selectOnOpen", &TrainingRoom::selectOnOpen);
    t.Field("player", &TrainingRoom::player);
    t.Field("boss", &TrainingRoom::boss);
    t.Field("queue", &TrainingRoom::queue);
    t.Field("hitBoxView", &TrainingRoom::hitBoxView);
    t.Field("hitBoxesLabel", &TrainingRoom::hitBoxesLabel);
    t.Field("playerHealthLabel", &TrainingRoom::playerHealthLabel);
    t.Field("bossHealthLabel", &TrainingRoom::bossHealthLabel);
    t.Field("speedLabel", &TrainingRoom::speedLabel);
    t.Field("hitBoxesCaption", &TrainingRoom::hitBoxesCaption);
    t.Field("playerHealthCaption", &TrainingRoom::playerHealthCaption);
    t.Field("bossHealthCaption", &TrainingRoom::bossHealthCaption);
    t.Field("speedCaption", &TrainingRoom::speedCaption);
    t.Field("onText", &TrainingRoom::onText);
    t.Field("offText", &TrainingRoom::offText);
    // Gives the reason a list is refused, or an empty string to accept it. An empty list is
    // refused because CycleSpeed divides by the number of speeds.
    t.Field("speeds", &TrainingRoom::speeds, [](const std::vector<float>& speeds) -> std::string {
        if (speeds.empty()) return "expected at least one speed";
        for (float s : speeds)
            if (s < 0.05f || s > 4.0f) return fmt::format("expected speeds of 0.05 … 4, got {}", s);
        return {};
    });
    t.Field("refillSeconds", &TrainingRoom::refillSeconds, engine::reflect::NonNegative());
    t.Field("toggleKey", &TrainingRoom::toggleKey);
    t.Field("toggleButton", &TrainingRoom::toggleButton);
    t.Field("resetKey", &TrainingRoom::resetKey);
    t.Operation("TogglePanel", &TrainingRoom::TogglePanel);
    t.Operation("ToggleHitBoxes", &TrainingRoom::ToggleHitBoxes);
    t.Operation("TogglePlayerHealth", &TrainingRoom::TogglePlayerHealth);
    t.Operation("ToggleBossHealth", &TrainingRoom::ToggleBossHealth);
    t.Operation("CycleSpeed", &TrainingRoom::CycleSpeed);
    t.Operation("ResetPositions", &TrainingRoom::ResetPositions);
}

// Looked up on first use and kept from then on, so every method here works on the same session.
TrainingSession& TrainingRoom::Session() const {
    if (!session_) session_ = &TrainingSession::Of(world());
    return *session_;
}

void TrainingRoom::Start() {
    // A name SDL does not know gives the unknown scancode or the invalid button; Update tests for
    // these, so such a key is simply off.
    toggleScancode_ = SDL_GetScancodeFromName(toggleKey.c_str());
    resetScancode_ = SDL_GetScancodeFromName(resetKey.c_str());
    toggleButton_ = SDL_GameControllerGetButtonFromString(toggleButton.c_str());
    auto remember = [](Fighter* f, Side& side) {
        if (!f) return;
        side.position = f->transform().localPosition;
        side.scale = f->transform().localScale;
        side.lastHealth = f->data ? f->data->currentHealth : 0.0f;
    };
    remember(player, playerSide_);
    remember(boss, bossSide_);
    TrainingSession& s = Session();
    // The index comes from the session and need not fit this room's list of speeds.
    if (s.speedIndex < 0 || s.speedIndex >= static_cast<int>(speeds.size())) s.speedIndex = 0;
    ShowPanel(s.panelOpen);
    Apply();
}

void TrainingRoom::OnDisable() {
    // The speed belongs to the room: the menu and the battle run at full speed.
    if (Time::gameSpeed() != 1.0f) Time::SetGameSpeed(1.0f);
}

bool TrainingRoom::panelOpen() const { return panel && panel->activeSelf(); }

// Falls back to full speed when the index lies outside the list.
float TrainingRoom::currentSpeed() const {
    const int i = Session().speedIndex;
    return i >= 0 && i < static_cast<int>(speeds.size()) ? speeds[static_cast<size_t>(i)] : 1.0f;
}

void TrainingRoom::Update() {
    const engine::InputSystem& input = world().GetSubsystem<engine::InputSystem>();
    // While the game stands still (the pause panel, its guide, the settings screen) the room's
    // keys wait: a reset behind the pause panel would move the fighters unseen.
    if (Time::timeScale() == 0.0f) return;
    // Keyboard and gamepads are gathered into one flag, so two presses in the same frame toggle
    // the panel once instead of opening and closing it.
    bool toggle = toggleScancode_ != SDL_SCANCODE_UNKNOWN && input.keyboard().WasPressedThisFrame(toggleScancode_);
    for (const auto& pad : input.gamepads())
        if (toggleButton_ != SDL_CONTROLLER_BUTTON_INVALID && pad->WasPressedThisFrame(toggleButton_)) toggle = true;
    if (toggle) TogglePanel();
    if (resetScancode_ != SDL_SCANCODE_UNKNOWN && input.keyboard().WasPressedThisFrame(resetScancode_)) ResetPositions();
    const TrainingSession& s = Session();
    Refill(player, playerSide_, s.playerInfiniteHealth);
    Refill(boss, bossSide_, s.bossInfiniteHealth);
}

// Runs every frame for each fighter, with the option on or off, so the time of the last loss is
// already known when the option is switched on.
void TrainingRoom::Refill(Fighter* fighter, Side& side, bool infinite) {
    if (!fighter || !fighter->data) return;
    Data& d = *fighter->data;
    d.infiniteHealth = infinite;
    // A loss is seen by comparing with the frame before, and each one starts the wait again: with
    // refillSeconds at 2, hits at 10 and 11 bring the refill at 13.
    if (d.currentHealth < side.lastHealth) side.lastLoss = Time::time();
    side.lastHealth = d.currentHealth;
    // Game time: at a quarter speed the bar stays down four times as long, as the fight does.
    if (infinite && d.currentHealth > 0.0f && d.currentHealth < d.maxHealth && Time::time() - side.lastLoss >= refillSeconds) {
        // Reached only above zero health, so a fallen fighter is not brought back here.
        d.currentHealth = d.maxHealth;
        // Without this, a hit before the next Update could be missed: after a refill from 40 to
        // 100, a drop to 90 would be compared with 40 and not count as a loss.
        side.lastHealth = d.maxHealth;
        // The health was written directly, so the listeners have to be told here.
        d.OnHealthChange.Invoke(d.Health());
    }
}

void TrainingRoom::ShowPanel(bool open) {
    if (!panel) return;
    panel->SetActive(open);
    // Kept in step with the panel, so that a later Start on the same session opens or closes it
    // alike.
    Session().panelOpen = open;
    if (open && selectOnOpen) world().GetSubsystem<engine::EventSystem>().SetSelectedGameObject(selectOnOpen);
}

void TrainingRoom::TogglePanel() {
    // Asks the panel object itself, not the session, so the toggle follows what is on screen.
    const bool open = !panelOpen();
    ShowPanel(open);
    RIPOSTE_TRACE("training.panel", "state", open ? "open" : "closed");
}

void TrainingRoom::ToggleHitBoxes() {
    TrainingSession& s = Session();
    s.hitBoxes = !s.hitBoxes;
    RIPOSTE_TRACE("training.option", "option", "hitBoxes", "value", s.hitBoxes);
    Apply();
}

void TrainingRoom::TogglePlayerHealth() {
    TrainingSession& s = Session();
    s.playerInfiniteHealth = !s.playerInfiniteHealth;
    RIPOSTE_TRACE("training.option", "option", "playerInfiniteHealth", "value", s.playerInfiniteHealth);
    Apply();
}

void TrainingRoom::ToggleBossHealth() {
    TrainingSession& s = Session();
    s.bossInfiniteHealth = !s.bossInfiniteHealth;
    RIPOSTE_TRACE("training.option", "option", "bossInfiniteHealth", "value", s.bossInfiniteHealth);
    Apply();
}

void TrainingRoom::CycleSpeed() {
    TrainingSession& s = Session();
    // Wraps round: with three speeds the index goes 0, 1, 2, 0.
    s.speedIndex = (s.speedIndex + 1) % static_cast<int>(speeds.size());
    RIPOSTE_TRACE("training.option", "option", "speed", "value", currentSpeed());
    Apply();
}

// Writes out all four options, not just the one that changed, so Start and every toggle can share
// it. Each target may be unset and is then passed over.
void TrainingRoom::Apply() {
    const TrainingSession& s = Session();
    if (hitBoxView) hitBoxView->SetEnabled(s.hitBoxes);
    if (player && player->data) player->data->infiniteHealth = s.playerInfiniteHealth;
    if (boss && boss->data) boss->data->infiniteHealth = s.bossInfiniteHealth;
    // Compared first, so the speed is set only when it differs.
    if (Time::gameSpeed() != currentSpeed()) Time::SetGameSpeed(currentSpeed());
    auto show = [](engine::Text* label, const std::string& caption, const std::string& value) {
        if (label) label->text = caption + " · " + value;
    };
    show(hitBoxesLabel, hitBoxesCaption, s.hitBoxes ? onText : offText);
    show(playerHealthLabel, playerHealthCaption, s.playerInfiniteHealth ? onText : offText);
    show(bossHealthLabel, bossHealthCaption, s.bossInfiniteHealth ? onText : offText);
    // A speed of 0.25 reads "25 %".
    show(speedLabel, speedCaption, fmt::format("{} %", static_cast<int>(std::lround(currentSpeed() * 100.0f))));
}

void TrainingRoom::ResetPositions() {
    RIPOSTE_TRACE("training.reset");
    Reset(player, playerSide_);
    Reset(boss, bossSide_);
    // Comes after Reset, whose Rebind puts the animator back to its start; the other way round,
    // Rebind would wipe anything that entering idle had set on it. A boss that is unset or no
    // Enemy gives null and is skipped.
    if (auto* enemy = dynamic_cast<Enemy*>(boss.get())) enemy->SwitchState(NPCstate::idle);
    if (queue) queue->Refill();
}

// Puts back what Start recorded. The side is const: its health record is left to Refill in the
// next Update.
void TrainingRoom::Reset(Fighter* fighter, const Side& side) {
    if (!fighter) return;
    engine::Transform& t = fighter->transform();
    t.localPosition = side.position;
    t.localScale = side.scale;
    // Facing has to agree with the scale just put back: an x of −1 gives −1, and zero or more
    // gives 1.
    fighter->faceDir = side.scale.x < 0.0f ? -1 : 1;
    fighter->StopBody();
    // The move is cut off here, so its flags are cleared by hand and not left to its end.
    fighter->isHurt = fighter->isAttack = fighter->isHeavyAttack = fighter->isEvade = fighter->isSpell = false;
    fighter->SetHurtBoxOffset(Data::kRestingHurtBoxOffset);
    if (Data* d = fighter->data) d->Restore();
    if (auto* anim = fighter->gameObject().GetComponent<engine::Animator>()) anim->Rebind();
}

}  // namespace game
