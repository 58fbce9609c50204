// Cost of one animation update of a duel: two fighters of twenty animated body parts each, their
// parameters written every frame the way the player's animation driver writes them.
#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/World.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kParts = 20;       // body parts with a rotation curve each
constexpr int kHitBoxes = 4;     // children switched on and off by the attack

// Path from the fighter that carries the Animator down to one part. It has to match the objects
// the constructor creates: a "Body" child with "Part0" to "Part19" below it.
std::string Part(int i) { return "Body/Part" + std::to_string(i); }

// idle (loops), walk (loops) and attack; every clip turns every part, idle and walk also move a
// few, the attack switches the hit boxes.
struct DuelRig {
    // The rig points into itself: each state holds the address of a clip member, and each Animator
    // the address of the controller member. A copied or moved rig would still point at the old
    // one.
    World world;
    AnimationClip idle, walk, attack;
    AnimatorController controller;
    std::vector<Animator*> animators;

    DuelRig() {
        idle.length = 1.0f;
        idle.loop = true;
        walk.length = 0.6f;
        walk.loop = true;
        attack.length = 0.5f;
        for (int i = 0; i < kParts; ++i) {
            // The swing grows with the part's index. Part 3 turns to 3 and back in idle, and peaks
            // at 12 in attack, while part 0 has keys but stays at 0.
            const float a = static_cast<float>(i);
            idle.rotations.push_back({Part(i), {{0.0f, 0.0f}, {0.5f, a}, {1.0f, 0.0f}}});
            // The first and last keys agree and the last sits at the clip's length, so the loop
            // closes without a jump.
            walk.rotations.push_back({Part(i), {{0.0f, -a}, {0.15f, 0.0f}, {0.3f, a}, {0.45f, 0.0f}, {0.6f, -a}}});
            attack.rotations.push_back({Part(i), {{0.0f, 0.0f}, {0.1f, 2 * a}, {0.3f, 4 * a}, {0.5f, 0.0f}}});
            if (i % 4 == 0) {
                idle.positions.push_back({Part(i), {{0.0f, {0, 0}}, {0.5f, {0, 1}}, {1.0f, {0, 0}}}});
                walk.positions.push_back({Part(i), {{0.0f, {0, 0}}, {0.3f, {1, 1}}, {0.6f, {0, 0}}}});
            }
        }
        // The boxes switch on one after another, at 0.10, 0.15, 0.20 and 0.25 seconds, and all go
        // off at 0.35. A sixth box would get its on and off keys at the same time.
        for (int i = 0; i < kHitBoxes; ++i)
            attack.actives.push_back({"HitBox" + std::to_string(i), {{0.0f, false}, {0.1f + 0.05f * i, true}, {0.35f, false}}});

        // Conditions name parameters by their place in this list: 0 is FvelocityX, 5 is isDead, 9
        // is slash. Inserting or reordering entries means renumbering the conditions below.
        controller.parameters = {{"FvelocityX", AnimatorParameterType::Float, {}},
                                 {"BvelocityX", AnimatorParameterType::Float, {}},
                                 {"velocityY", AnimatorParameterType::Float, {}},
                                 {"isRunning", AnimatorParameterType::Bool, {}},
                                 {"isGround", AnimatorParameterType::Bool, {true, 0, 0}},
                                 {"isDead", AnimatorParameterType::Bool, {}},
                                 {"isAttack", AnimatorParameterType::Bool, {}},
                                 {"isEvade", AnimatorParameterType::Bool, {}},
                                 {"isSpell", AnimatorParameterType::Bool, {}},
                                 {"slash", AnimatorParameterType::Trigger, {}}};
        // Takes the clip by reference because the state keeps its address; a temporary clip would
        // leave it dangling.
        auto state = [](const char* name, const AnimationClip& clip) {
            AnimatorState s;
            s.name = name;
            s.clip = &clip;
            s.loop = clip.loop;
            return s;
        };
        // The order sets the indices that transitions use: 0 idle, 1 walk, 2 attack.
        controller.states = {state("idle", idle), state("walk", walk), state("attack", attack)};
        auto transition = [](int from, int to, std::vector<AnimatorCondition> c, std::optional<float> exit = {}) {
            AnimatorTransition t;
            t.from = from;
            t.to = to;
            t.conditions = std::move(c);
            t.exitTime = exit;
            return t;
        };
        const AnimatorCondition moving{0, ConditionMode::Greater, {false, 0.1f, 0}};
        const AnimatorCondition still{0, ConditionMode::Less, {false, 0.1f, 0}};
        const AnimatorCondition slash{9, ConditionMode::Trigger, {}};
        const AnimatorCondition dead{5, ConditionMode::Equals, {true, 0, 0}};
        // The benchmark always writes isDead as false, so the any-state transition never fires.
        // Attack returns to idle on its exit time alone, with no condition.
        controller.transitions = {transition(AnimatorTransition::kAnyState, 0, {dead}),
                                  transition(0, 1, {moving}), transition(1, 0, {still}),
                                  transition(0, 2, {slash}), transition(1, 2, {slash}),
                                  transition(2, 0, {}, 1.0f)};
        controller.Finish();

        for (int f = 0; f < 2; ++f) {
            GameObject& fighter = world.CreateObject(f == 0 ? "Player" : "WuKong2");
            GameObject& body = world.CreateObject("Body", &fighter);
            for (int i = 0; i < kParts; ++i) world.CreateObject("Part" + std::to_string(i), &body);
            // Hit boxes hang from the fighter itself, not from Body, as their curve paths have no
            // "Body/" prefix. They start inactive, like the first key of their curves.
            for (int i = 0; i < kHitBoxes; ++i) world.CreateObject("HitBox" + std::to_string(i), &fighter).SetActive(false);
            Animator& a = fighter.AddComponent<Animator>();
            a.controller = &controller;
            // Bound last, once the controller is set and the children its paths name exist.
            a.Bind();
            animators.push_back(&a);
        }
    }
};

void BM_AnimatorUpdate(benchmark::State& state) {
    DuelRig rig;
    AnimationSystem& system = rig.world.GetSubsystem<AnimationSystem>();
    long frame = 0;
    for (auto _ : state) {
        // Walk for a while, stop, slash: every state and transition gets its share.
        const long phase = frame % 120;
        for (Animator* a : rig.animators) {
            // A cycle is 120 frames, two game seconds: walking in frames 0 to 59, standing from
            // 60, slashing at 80.
            const float vx = phase < 60 ? 3.0f : 0.0f;
            a->SetFloat("FvelocityX", vx);
            a->SetFloat("BvelocityX", -vx);
            a->SetFloat("velocityY", 0.0f);
            a->SetBool("isRunning", vx > 0.0f);
            a->SetBool("isGround", true);
            a->SetBool("isDead", false);
            a->SetBool("isAttack", phase >= 80);
            a->SetBool("isEvade", false);
            a->SetBool("isSpell", false);
            // Set on a single frame per cycle, unlike isAttack, which stays true from frame 80 to
            // 119.
            if (phase == 80) a->SetTrigger("slash");
        }
        // A fixed step, not measured time, keeps the sequence of poses the same on fast and slow
        // machines.
        system.Animate(1.0f / 60);
        ++frame;
    }
    benchmark::DoNotOptimize(rig.animators[0]->normalizedTime());
    // Both fighters together: 2 * (20 + 4) = 48 animated objects.
    state.counters["parts"] = 2 * (kParts + kHitBoxes);
}
BENCHMARK(BM_AnimatorUpdate);

}  // namespace
