#pragma once
// CanvasGroup: settings for an element and everything below it. Alphas multiply down the tree;
// a group that is not interactable switches off every selectable below it; one that does not
// block raycasts lets pointers pass through all its graphics.
#include "engine/core/Component.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
    RIPOSTE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // this group's settings stand alone

    /// What the enabled groups at and above `object` add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);
    /// Folds this group into `effect` from above (`effect` holds the groups above it).
    void Apply(Effect& effect) const;
};

}  // namespace engine
