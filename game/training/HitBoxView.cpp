/*
 * Draws its outlines anew every frame: LateUpdate takes each fighter's colliders from CollidersOf,
 * picks the style by kind and passes the world shapes to the render system. Which colliders there
 * are is cached against the tree version, while whether one is on is asked each frame.
 */
#include "game/training/HitBoxView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/combat/Fighter.hpp"

namespace game {

RIPOSTE_REFLECT(HitBoxView, t) {
    t.Field("fighters", &HitBoxView::fighters);
    t.Field("hitBox", &HitBoxView::hitBox);
    t.Field("hurtBox", &HitBoxView::hurtBox);
    t.Field("parryBox", &HitBoxView::parryBox);
    t.Field("stoneShell", &HitBoxView::stoneShell);
    t.Field("dodgeTrigger", &HitBoxView::dodgeTrigger);
    t.Field("inactiveAlpha", &HitBoxView::inactiveAlpha, engine::reflect::Between(0.0, 1.0));
}

const engine::LineStyle* HitBoxView::StyleOf(BoxKind kind) const {
    switch (kind) {
        case BoxKind::hit: return &hitBox;
        case BoxKind::hurt: return &hurtBox;
        case BoxKind::parry: return &parryBox;
        case BoxKind::stone: return &stoneShell;
        case BoxKind::dodge: return &dodgeTrigger;
        case BoxKind::none: break;
    }
    return nullptr;
}

// The reference points into cache_, so it holds only until the cache is next remade.
const std::vector<HitBoxView::Watched>& HitBoxView::CollidersOf(size_t index) {
    if (cache_.size() != fighters.size()) cache_.assign(fighters.size(), {});
    FighterColliders& entry = cache_[index];
    const engine::GameObject* root = fighters[index];
    if (entry.root == root && root && entry.version == root->treeVersion()) return entry.colliders;
    entry = {root, root ? root->treeVersion() : 0, {}};
    if (!root) return entry.colliders;
    const Fighter* fighter = root->GetComponent<Fighter>();
    for (engine::Collider2D* c : root->GetComponentsInChildren<engine::Collider2D>(/*includeInactive=*/true)) {
        const BoxKind kind = KindOf(*c, fighter);
        // Leaving out none is what lets LateUpdate dereference StyleOf's result without a test.
        if (kind != BoxKind::none) entry.colliders.push_back({c, kind});
    }
    return entry.colliders;
}

void HitBoxView::LateUpdate() {
    auto& render = world().GetSubsystem<engine::RenderSystem>();
    for (size_t i = 0; i < fighters.size(); ++i) {
        // The list holds plain pointers, so the world is asked whether the object is still there
        // before CollidersOf reads through it.
        if (!fighters[i] || !world().Contains(fighters[i])) continue;
        for (const Watched& w : CollidersOf(i)) {
            // A copy, so that fading one collider leaves the configured style as it was.
            engine::LineStyle style = *StyleOf(w.kind);
            if (!w.collider->isActiveAndEnabled()) {
                // Drawn faintly only if the parent is active: a box that is itself off shows, one
                // whose whole branch is off does not. A style alpha of 0.8 at a share of 0.25
                // gives 0.2.
                if (inactiveAlpha <= 0.0f || !w.collider->gameObject().parent() || !w.collider->gameObject().parent()->activeInHierarchy()) continue;
                style.color.a *= inactiveAlpha;
            }
            const engine::ColliderShapes shapes = w.collider->WorldShapes();
            for (int p = 0; p < shapes.count; ++p) {
                const auto& piece = shapes.pieces[static_cast<size_t>(p)];
                if (piece.circle) render.DrawWorldCircle(piece.corners[0], piece.radius, style);
                else render.DrawWorldOutline(piece.corners, style);
            }
        }
    }
}

}  // namespace game
