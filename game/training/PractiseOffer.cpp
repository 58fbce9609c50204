/*
 * Follows the boss's combo through the swordsman's hits, fixes one number at his first death and
 * writes it to the world's TrainingSession when Practise is called. The handlers are added in
 * Start and taken off in OnDestroy.
 */
#include "game/training/PractiseOffer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Fighter.hpp"
#include "game/enemy/WuKong2.hpp"
#include "game/training/TrainingSession.hpp"

namespace game {

RIPOSTE_REFLECT(PractiseOffer, t) {
    t.Field("player", &PractiseOffer::player);
    t.Field("boss", &PractiseOffer::boss);
    t.Field("practiseButton", &PractiseOffer::practiseButton);
    t.Operation("Practise", &PractiseOffer::Practise);
}

void PractiseOffer::Awake() {
    if (practiseButton) practiseButton->SetActive(false);
}

void PractiseOffer::Start() {
    if (!player || !player->data) return;
    player->data->OnTakeDamage.Add(this, &PractiseOffer::PlayerHit);
    player->data->OnDie.Add(this, &PractiseOffer::PlayerDied);
    subscribed_ = true;
}

void PractiseOffer::OnDestroy() {
    if (!subscribed_ || !player || !player->data) return;
    player->data->OnTakeDamage.Remove(this, &PractiseOffer::PlayerHit);
    player->data->OnDie.Remove(this, &PractiseOffer::PlayerDied);
}

void PractiseOffer::PlayerHit(engine::Transform*) {
    // A hit while no combo runs leaves the former number, so PlayerDied has the last known combo
    // to fall back on.
    if (boss && boss->RunningCombo() >= 0) lastCombo_ = boss->RunningCombo();
}

void PractiseOffer::PlayerDied() {
    // Later hits on the fallen swordsman raise the death again; the first one counts.
    if (died_) return;
    died_ = true;
    const int running = boss ? boss->RunningCombo() : -1;
    // 0 is a combo too, hence the test against −1's side: with nothing running and 3 noted
    // earlier, 3 is kept.
    killingCombo_ = running >= 0 ? running : lastCombo_;
    RIPOSTE_TRACE("training.offer", "combo", killingCombo_);
    if (practiseButton) practiseButton->SetActive(true);
}

void PractiseOffer::Practise() {
    TrainingSession& session = TrainingSession::Of(world());
    // May still be −1 when no combo was ever noted; it is passed on as it is.
    session.practiseCombo = killingCombo_;
    session.panelOpen = true;
    RIPOSTE_TRACE("training.practise", "combo", killingCombo_);
}

}  // namespace game
