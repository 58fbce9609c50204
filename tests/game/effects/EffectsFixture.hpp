#pragma once
// A fighter for the effect tests: a root with body parts drawn by sprite renderers (one tinted,
// one saved inactive), driven by a fake 60 fps clock.
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace effects_test {

constexpr float kFrame = 1.0f / 60.0f;

struct Rig {
    engine::World world;
    engine::GameObject* root = nullptr;
    engine::SpriteRenderer* torso = nullptr;   // plain white
    engine::SpriteRenderer* arm = nullptr;     // tinted, a child of the torso
    engine::SpriteRenderer* hidden = nullptr;  // a part switched off when the fighter is made

    /// The fighter is built switched off: add the components under test, then Wake() it.
    Rig() {
        world.CreateScene("Arena");
        root = &world.CreateObject("Fighter");
        root->SetActive(false);
        torso = &world.CreateObject("Torso", root).AddComponent<engine::SpriteRenderer>();
        arm = &world.CreateObject("Arm", &torso->gameObject()).AddComponent<engine::SpriteRenderer>();
        arm->color = {0.8f, 0.6f, 0.4f, 1.0f};
        auto& stone = world.CreateObject("StoneShell", root);
        hidden = &stone.AddComponent<engine::SpriteRenderer>();
        stone.SetActive(false);
    }
    void Wake() { root->SetActive(true); }
    /// Runs `seconds` of real time in whole frames.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Tick(kFrame);
    }
};

/// True once an effect has written a colour override on the renderer.
inline bool Overridden(const engine::SpriteRenderer& r) {
    engine::MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    return block.HasColor(engine::SpriteRenderer::kColorProperty);
}

/// The alpha a renderer is drawn with.
inline float DrawnAlpha(const engine::SpriteRenderer& r) { return r.finalColor().a; }

}  // namespace effects_test
