/*
 * Shows the health a fighter loses as a number rising from its head. OnHealthEvent compares each
 * raised health with the last one heard for that fighter and passes a loss to Show, which claims
 * one of a fixed set of text objects. LateUpdate then moves, scales and fades the claimed texts
 * until their time is up. Entry i of shown_ belongs to numbers[i], and a negative age marks it as
 * free.
 */
#include "game/screens/DamageNumbers.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/channels/DataEvent.hpp"
#include "game/settings/GameSettings.hpp"

#include <cmath>
#include <string>

namespace game {

RIPOSTE_REFLECT(DamageNumbers, t) {
    t.Field("dataEvent", &DamageNumbers::dataEvent);
    t.Field("numbers", &DamageNumbers::numbers);
    t.Field("seconds", &DamageNumbers::seconds, engine::reflect::Positive());
    t.Field("rise", &DamageNumbers::rise);
    t.Field("enemyColor", &DamageNumbers::enemyColor);
    t.Field("playerColor", &DamageNumbers::playerColor);
    t.Field("bigDamage", &DamageNumbers::bigDamage, engine::reflect::NonNegative());
    t.Operation("OnHealthEvent", &DamageNumbers::OnHealthEvent);
}

void DamageNumbers::Awake() {
    shown_.assign(numbers.size(), {});
    known_.reserve(2);  // the two fighters: the first blow of each then allocates nothing
    for (engine::Text* t : numbers)
        if (t) t->gameObject().SetActive(false);
}

void DamageNumbers::OnEnable() {
    if (dataEvent) dataEvent->onEventRaised.Add(this, &DamageNumbers::OnHealthEvent);
}

void DamageNumbers::OnDisable() {
    if (dataEvent) dataEvent->onEventRaised.Remove(this, &DamageNumbers::OnHealthEvent);
}

// The event carries the new health, not the loss, so the loss is worked out from known_. With a
// maximum of 100, a first event at 90 shows 10 and a next one at 75 shows 15; healing to 80 shows
// nothing but becomes the new basis.
void DamageNumbers::OnHealthEvent(HealthChange change) {
    if (!change.fighter) return;
    float before = change.health;
    bool heard = false;
    for (Known& k : known_) {
        if (k.fighter != change.fighter) continue;
        before = k.health;
        k.health = change.health;
        heard = true;
    }
    // The first word of a fighter is its full health; anything heard later compares with it.
    if (!heard) {
        before = change.maxHealth;
        known_.push_back({change.fighter, change.health});
    }
    const int damage = static_cast<int>(std::lround(before - change.health));
    // Tested after known_ is updated, so blows taken while the setting is off are not added to the
    // first number shown once it is on again. A loss that rounds to 0 shows nothing.
    if (damage <= 0 || !GameSettings::Of(world()).On(setting_keys::kDamageNumbers)) return;
    // Above the fighter's head: the top of its hurt box.
    const engine::GameObject& f = *change.fighter;
    // Used as it stands when the fighter has no box.
    engine::Vec2 head = f.transform.position() + engine::Vec2{0.0f, 20.0f};
    if (const auto* box = f.GetComponent<engine::BoxCollider2D>())
        head = f.transform.TransformPoint(box->offset + engine::Vec2{0.0f, box->size.y * 0.5f + 3.0f});
    Show(head, damage, f.CompareTag("Player") ? playerColor : enemyColor);
}

void DamageNumbers::Show(engine::Vec2 at, int damage, engine::Color color) {
    if (numbers.empty()) return;
    shown_.resize(numbers.size());
    size_t pick = 0;
    // Takes the first free entry, or the oldest number if none is free, so a new blow is shown at
    // the cost of the one nearest its end.
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].age < 0.0f) {
            pick = i;
            break;
        }
        if (shown_[i].age > shown_[pick].age) pick = i;
    }
    engine::Text* text = numbers[pick];
    if (!text) return;
    // A little to one side or the other, so numbers of quick blows do not sit on each other.
    const float side = (pick % 2 == 0 ? -1.0f : 1.0f) * 2.0f;
    shown_[pick] = {at + engine::Vec2{side, 0.0f}, 0.0f, damage >= bigDamage ? 64.0f : 48.0f};
    text->text = std::to_string(damage);
    text->color = color;
    text->gameObject().SetActive(true);
}

void DamageNumbers::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();  // real time: the hit-stop does not hold them
    auto* render = world().FindSubsystem<engine::RenderSystem>();
    for (size_t i = 0; i < shown_.size() && i < numbers.size(); ++i) {
        Shown& s = shown_[i];
        engine::Text* text = numbers[i];
        if (s.age < 0.0f || !text) continue;
        const float t = s.age / seconds;
        if (t >= 1.0f) {
            s.age = -1.0f;
            text->gameObject().SetActive(false);
            continue;
        }
        // Springs up fast, then drifts; pops a little larger at first.
        const float up = rise * (1.0f - (1.0f - t) * (1.0f - t));
        // The rise eases out: at half the time, up is already 0.75 of rise. The point stays in
        // world units and is projected again each frame, so the number keeps its place when the
        // camera moves.
        const engine::Vec2 world = s.at + engine::Vec2{0.0f, up};
        auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (rect && canvas && render) rect->SetAnchoredPosition(canvas->ScreenToCanvas(render->WorldToScreen(world)));
        // The size factor climbs from 1 to 1.25 at t = 0.1, then falls back to 1 at t = 0.3 and
        // stays: 48, 60, 48 for a small blow.
        text->fontSize = s.fontSize * (t < 0.1f ? 1.0f + 2.5f * t : 1.25f - 0.25f * std::min(1.0f, (t - 0.1f) * 5.0f));
        // Opaque until t = 0.7, then fading evenly: at 0.85 alpha is 0.5.
        text->color.a = t < 0.7f ? 1.0f : (1.0f - t) / 0.3f;
        // Advanced last, so a new number is first drawn at age 0.
        s.age += dt;
    }
}

}  // namespace game
