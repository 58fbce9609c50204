/*
 * Keeps running tweens in one list. Move and BlendColor record the start value and go through Add,
 * which binds a TweenLink to the object and hands out an id. LateFrame advances the entries in
 * list order, writes their values and drops the finished ones. The raw object pointers rely on the
 * bound link calling Forget as its object goes.
 */
#include "engine/tween/TweenSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenLink.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>

namespace engine {

namespace {

Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

}  // namespace

// Binds on every call, since a link copied along with its object starts unbound.
void TweenSystem::Prepare(GameObject& object) {
    auto* link = object.GetComponent<TweenLink>();
    if (!link) link = &object.AddComponent<TweenLink>();
    link->Bind(*this, object);
}

TweenHandle TweenSystem::Add(Tween tween) {
    Prepare(*tween.object);
    // Ids count up from 1 without reuse, so an old handle does not match a newer tween.
    tween.id = nextId_++;
    tweens_.push_back(tween);
    return TweenHandle{tween.id};
}

TweenHandle TweenSystem::Move(Transform& target, Vec2 to, float duration, TweenOptions options) {
    Tween t{};
    t.kind = Kind::Move;
    t.object = &target.gameObject();
    t.fromPosition = target.position();
    t.toPosition = to;
    t.duration = duration;
    t.options = options;
    return Add(t);
}

TweenHandle TweenSystem::BlendColor(Graphic& target, Color to, float duration, TweenOptions options) {
    Tween t{};
    t.kind = Kind::BlendColor;
    t.object = &target.gameObject();
    t.graphic = &target;
    t.from = target.color;
    t.to = to;
    // Nothing has been added yet, so the first frame adds just the first step.
    t.applied = target.color;
    t.duration = duration;
    t.options = options;
    return Add(t);
}

void TweenSystem::Kill(TweenHandle tween) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.id == tween.id; });
}

void TweenSystem::KillAll(const GameObject& target) { Forget(&target); }

bool TweenSystem::IsPlaying(TweenHandle tween) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == tween.id; });
}

void TweenSystem::Forget(const GameObject* object) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.object == object; });
}

// Compares addresses before reading anything, as the graphic may already be freed.
bool TweenSystem::HasComponent(const GameObject& object, const Graphic* graphic) {
    for (auto& c : object.components())
        if (c.get() == graphic) return !c->destroyed();
    return false;
}

void TweenSystem::LateFrame(float dt) {
    const float realDt = Time::unscaledDeltaTime();
    for (Tween& t : tweens_) {
        t.elapsed += t.options.unscaledTime ? realDt : dt;
        const float progress = t.duration > 0.0f ? t.elapsed / t.duration : 1.0f;
        const float k = Evaluate(t.options.ease, progress);
        switch (t.kind) {
        case Kind::Move:
            t.object->transform.SetPosition(Vec2::Lerp(t.fromPosition, t.toPosition, k));
            break;
        case Kind::BlendColor: {
            // A graphic removed from its object ends the tween (below) without being touched.
            if (!HasComponent(*t.object, t.graphic)) {
                t.graphic = nullptr;
                break;
            }
            Color value = Color::Lerp(t.from, t.to, k);
            // Adds only the step since the last frame: a linear blend from 0 to 1 at progress
            // 0.25, then 0.5, adds 0.25 each time and leaves other blends' shares in place.
            t.graphic->color = Plus(t.graphic->color, Minus(value, t.applied));
            t.applied = value;
            break;
        }
        }
    }
    // Erasing inside the loop would invalidate its iterators; a tween past its duration has
    // already written its end value above.
    std::erase_if(tweens_, [](const Tween& t) { return t.elapsed >= t.duration || (t.kind == Kind::BlendColor && !t.graphic); });
}

}  // namespace engine
