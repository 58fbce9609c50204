#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Canvas.hpp"

#include <vector>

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
    // Groups apply from the top down, so collect them first.
    std::vector<const CanvasGroup*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) chain.push_back(g);
        if (o->GetComponent<Canvas>()) break;
    }
    Effect e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply(e);
    return e;
}

}  // namespace engine
