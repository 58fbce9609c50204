#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

RIPOSTE_REFLECT(CanvasGroup, t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::Apply(Effect& effect) const {
    if (ignoreParentGroups) effect = {};
    effect.alpha *= alpha;
    effect.interactable = effect.interactable && interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && blocksRaycasts;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    // Groups apply from the top down: reach the canvas (or the root) first, fold on the way back.
    Effect e;
    if (!object.GetComponent<Canvas>() && object.parent()) e = EffectOn(*object.parent());
    if (auto* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) g->Apply(e);
    return e;
}

}  // namespace engine
