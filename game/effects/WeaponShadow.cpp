#include "game/effects/WeaponShadow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

namespace game {

RIPOSTE_REFLECT(WeaponShadow, t) {
    t.Field("weaponBone", &WeaponShadow::weaponBone);
    t.Field("weaponVisual", &WeaponShadow::weaponVisual);
    t.Field("fadeDuration", &WeaponShadow::fadeDuration, engine::reflect::NonNegative());
    t.Field("spawnInterval", &WeaponShadow::spawnInterval, engine::reflect::Positive());
    t.Field("minPoolSize", &WeaponShadow::minPoolSize);
    t.Field("dynamicExpandStep", &WeaponShadow::dynamicExpandStep);
    t.Operation("StartTrail", &WeaponShadow::StartTrail);
    t.Operation("StopTrail", &WeaponShadow::StopTrail);
}

void WeaponShadow::Awake() {
    ValidateParameters();
    InitializePool();
}

void WeaponShadow::ValidateParameters() {
    minPoolSize = std::max(minPoolSize, kLeastPoolSize);
    fadeDuration = std::max(fadeDuration, kLeastFadeIntervals * spawnInterval);
    dynamicExpandStep = std::max(dynamicExpandStep, kLeastExpandStep);
}

void WeaponShadow::InitializePool() {
    // A copy of a live fighter brings the original's lists along; its ghosts are its own.
    ghostPool.clear();
    activeGhosts.clear();
    poolRoot_ = &world().CreateObject(gameObject().name + "_GhostPool", nullptr, gameObject().scene());
    poolParent = &poolRoot_->transform;
    seenFreed_ = world().freedCount();
    // Enough ghosts for two full trails: one lives fadeDuration, one drops every spawnInterval.
    const float perTrail = std::ceil(fadeDuration / spawnInterval);
    const int twoTrails = std::isfinite(perTrail) ? 2 * static_cast<int>(perTrail) : 0;
    ExpandPool(std::max(minPoolSize, twoTrails));
}

void WeaponShadow::ExpandPool(int count) {
    for (int i = 0; i < count; ++i) {
        const size_t n = ghostPool.size() + activeGhosts.size();
        engine::GameObject& ghost = world().CreateObject(fmt::format("BoneGhost_{:03}", n), poolRoot_);
        ghost.SetActive(false);
        ghostPool.push_back(&ghost.AddComponent<engine::SpriteRenderer>());
    }
    activeGhosts.reserve(ghostPool.size() + activeGhosts.size());  // every ghost may be out at once
}

void WeaponShadow::Update() {
    ForgetPoolIfGone();
    if (weaponVisual) currentSprite = weaponVisual->sprite;
}

void WeaponShadow::StartTrail() {
    if (isTrailActive) return;
    isTrailActive = true;
    StartRoutine(GenerateTrail());
}

engine::Routine WeaponShadow::GenerateTrail() {
    while (isTrailActive) {
        CreateBoneGhost();
        co_await engine::WaitSeconds(spawnInterval);  // game time: slow motion thins the trail out
    }
}

void WeaponShadow::CreateBoneGhost() {
    if (!weaponBone || !poolRoot_) return;
    if (ghostPool.empty()) {
        ExpandPool(dynamicExpandStep);
        engine::Log::Warningf("对象池扩容：{0} 新增{1}个，总容量：{2}", gameObject().name, dynamicExpandStep,
                              ghostPool.size() + activeGhosts.size());
    }
    engine::SpriteRenderer* ghost = ghostPool.front();
    ghostPool.erase(ghostPool.begin());
    activeGhosts.push_back(ghost);

    const engine::Transform& bone = weaponBone->transform;
    engine::Transform& place = ghost->transform();
    ghost->sprite = currentSprite;
    place.SetPosition(bone.position());
    place.localRotation = bone.rotation();
    place.localScale = bone.lossyScale();  // a fighter facing left leaves mirrored ghosts
    ghost->color = {1.0f, 1.0f, 1.0f, kGhostAlpha};
    ghost->sortingOrder = weaponVisual ? weaponVisual->sortingOrder - 1 : 0;  // just behind the real weapon
    ghost->gameObject().SetActive(true);
    StartRoutine(FadeGhost(ghost));
}

engine::Routine WeaponShadow::FadeGhost(engine::SpriteRenderer* ghost) {
    float timer = 0.0f;
    const engine::Vec2 startScale = ghost->transform().localScale;
    const engine::Color startColor = ghost->color;
    while (timer < fadeDuration) {
        timer += engine::Time::deltaTime();  // game time
        const float t = engine::Mathf::Clamp01(timer / fadeDuration);
        ghost->color = engine::Color::Lerp(startColor, {1.0f, 1.0f, 1.0f, 0.0f}, t);  // to clear white
        ghost->transform().localScale = engine::Vec2::Lerp(startScale, startScale * kEndScale, t);
        co_await engine::NextFrame();
    }
    ghost->gameObject().SetActive(false);
    ghost->transform().localScale = startScale;
    ghost->color = startColor;
    ghostPool.push_back(ghost);
    std::erase(activeGhosts, ghost);
}

void WeaponShadow::StopTrail() {
    StopAllRoutines();  // the generator and every fade, so no fade can hand a ghost back twice
    isTrailActive = false;
    for (engine::SpriteRenderer* ghost : activeGhosts) {
        ghost->gameObject().SetActive(false);
        if (weaponBone) ghost->transform().localScale = weaponBone->transform.lossyScale();
        ghostPool.push_back(ghost);
    }
    activeGhosts.clear();
}

// Switching the fighter off ends its routines: without this, its ghosts would hang half-faded
// in the air and the trail would count as on, refusing the next StartTrail.
void WeaponShadow::OnDisable() {
    ForgetPoolIfGone();
    StopTrail();
}

void WeaponShadow::OnDestroy() {
    if (world().Contains(poolRoot_)) world().Destroy(*poolRoot_);
    poolRoot_ = nullptr;
    poolParent = nullptr;
    ghostPool.clear();
    activeGhosts.clear();
}

void WeaponShadow::ForgetPoolIfGone() {
    if (!poolRoot_ || world().freedCount() == seenFreed_) return;
    seenFreed_ = world().freedCount();
    if (world().Contains(poolRoot_)) return;
    StopAllRoutines();
    isTrailActive = false;
    ghostPool.clear();
    activeGhosts.clear();
    poolRoot_ = nullptr;
    poolParent = nullptr;
}

}  // namespace game
