#pragma once
// Small scenes for the physics tests: a world without gravity, bodies and colliders made in code,
// and a component that writes every trigger callback into a shared log.
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;
using Log = std::vector<std::string>;

constexpr float kStep = 0.02f;  // the default fixed step: one Tick(kStep) is one physics step

// Logs "object:Enter:other" for each callback; `onEnter` runs after the entry is written.
class TriggerLog : public Component {
    RIPOSTE_COMPONENT(TriggerLog)
public:
    explicit TriggerLog(Log* log) : log_(log) {}
    std::function<void(Collider2D&)> onEnter;

    void OnTriggerEnter2D(Collider2D& o) override {
        Note("Enter", o);
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay2D(Collider2D& o) override { Note("Stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("Exit", o); }

private:
    void Note(const char* what, Collider2D& o) { log_->push_back(gameObject().name + ":" + what + ":" + o.gameObject().name); }
    Log* log_;
};

struct PhysicsScene {
    World world;
    PhysicsScene() {
        world.CreateScene("Test");
        world.project.gravity = {0, 0};
    }
    Physics2D& physics() { return world.GetSubsystem<Physics2D>(); }
    GameObject& Object(const char* name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.transform.localPosition = at;
        return o;
    }
    BoxCollider2D& Box(GameObject& o, Vec2 size, bool trigger = false) {
        auto& b = o.AddComponent<BoxCollider2D>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    Rigidbody2D& Body(GameObject& o) { return o.AddComponent<Rigidbody2D>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }
};

}  // namespace physics_test
