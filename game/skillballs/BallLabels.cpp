/*
 * Shows a ball's label on first sight of its tag and again under a held finger. LateUpdate passes
 * both kinds of request to Show, which keeps one countdown per label, then runs the countdowns
 * down. Without a Spawner found in Awake, nothing is shown.
 */
#include "game/skillballs/BallLabels.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/skillballs/Spawner.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(BallLabels, t) {
    t.Field("firstSightSeconds", &BallLabels::firstSightSeconds, engine::reflect::NonNegative());
    t.Field("longPressSeconds", &BallLabels::longPressSeconds, engine::reflect::NonNegative());
}

void BallLabels::Awake() { spawner_ = gameObject().GetComponent<Spawner>(); }

void BallLabels::Show(engine::GameObject& ball, float seconds) {
    engine::GameObject* label = ball.Find("Label");
    if (!label) return;
    for (Showing& s : showing_) {
        if (s.label.get() != label) continue;
        // The longer time wins: with 2.0 s left, a long press asking for 0.2 s changes nothing.
        s.left = std::max(s.left, seconds);
        return;
    }
    label->SetActive(true);
    showing_.push_back({label, seconds});
}

void BallLabels::LateUpdate() {
    if (!spawner_) return;
    const float dt = engine::Time::unscaledDeltaTime();
    // First sight of a kind.
    for (engine::GameObject* ball : spawner_->balls()) {
        if (!ball->activeSelf()) continue;
        if (std::find(seen_.begin(), seen_.end(), ball->tag) != seen_.end()) continue;
        // Marked even when the ball has no Label child, so a tag gets one try per component.
        seen_.push_back(ball->tag);
        Show(*ball, firstSightSeconds);
    }
    // Long presses: how long each finger has been held.
    const auto& fingers = world().GetSubsystem<engine::InputSystem>().touchscreen().fingers();
    std::erase_if(held_, [&](const Held& h) {
        return std::none_of(fingers.begin(), fingers.end(), [&](const engine::Finger& f) { return f.index == h.finger && f.isDown; });
    });
    for (const engine::Finger& f : fingers) {
        if (!f.isDown) continue;
        auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.finger == f.index; });
        if (it == held_.end()) {
            held_.push_back({f.index, 0.0f});
            continue;
        }
        it->seconds += dt;
        // The count belongs to the finger, not to a ball, so once past the threshold it can slide
        // onto another ball and show that label at once.
        if (it->seconds < longPressSeconds) continue;
        for (engine::GameObject* ball : spawner_->balls()) {
            const auto* rect = ball->activeSelf() ? ball->GetComponent<engine::RectTransform>() : nullptr;
            // Renewed each frame, so the label goes out about 0.2 s after the finger leaves.
            if (rect && rect->ContainsScreenPoint(f.screenPosition)) Show(*ball, 0.2f);
        }
    }
    // Count down; a label whose ball went (or was put away) is forgotten.
    std::erase_if(showing_, [&](Showing& s) {
        if (!s.label) return true;
        s.left -= dt;
        if (s.left > 0.0f && s.label->parent() && s.label->parent()->activeSelf()) return false;
        // The spawner reuses its balls, so a label left on would still be showing when the ball
        // returns.
        s.label->SetActive(false);
        return true;
    });
}

}  // namespace game
