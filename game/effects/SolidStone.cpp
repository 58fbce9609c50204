/*
 * Blackens a fighter's sprites for a while through per-renderer colour overrides, then restores
 * them. StartChange only raises a flag; Update turns it into routines, and the first of these to
 * finish calls EndChange, which drops the flag and the rest. Awake must have filled the two
 * parallel lists before any colour is written.
 */
#include "game/effects/SolidStone.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/SpriteColor.hpp"

namespace game {

RIPOSTE_REFLECT(SolidStone, t) {
    t.Field("changeColor", &SolidStone::changeColor);
    t.Operation("StartChange", &SolidStone::StartChange);
    t.Operation("EndChange", &SolidStone::EndChange);
}

void SolidStone::Awake() { GatherSpriteRenderers(gameObject(), characterRenderers, propBlocks); }

// A flag saved in the scene does not start the look.
void SolidStone::Start() { changeColor = false; }

void SolidStone::Update() {
    if (changeColor) StartRoutine(StartChangeColor());
}

void SolidStone::StartChange() { changeColor = true; }

void SolidStone::EndChange() {
    changeColor = false;
    // Stop first: a waiting run left alive would call EndChange again later, and stopping after
    // the next line would end the restore too.
    StopAllRoutines();
    StartRoutine(EndChangeColor());
}

void SolidStone::SetRendererColor(engine::SpriteRenderer& renderer, float color, int index) {
    WriteSpriteColor(renderer, propBlocks[static_cast<size_t>(index)], {color, color, color, 1.0f});
}

void SolidStone::SetAllColors(float color) {
    for (size_t i = 0; i < characterRenderers.size(); ++i) SetRendererColor(*characterRenderers[i], color, static_cast<int>(i));
}

engine::Routine SolidStone::StartChangeColor() {
    SetAllColors(0.0f);
    co_await engine::WaitSeconds(kStoneTime);  // game time: a pause holds the stone
    EndChange();
}

engine::Routine SolidStone::EndChangeColor() {
    SetAllColors(1.0f);
    co_await engine::WaitRealtime(kRestoreTime);  // real time
}

}  // namespace game
