#include "game/skillballs/Spawner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/tween/TweenSystem.hpp"

#include <algorithm>
#include <deque>

namespace game {

RIPOSTE_REFLECT(Spawner, t) {
    t.Field("currentChildTemplate", &Spawner::currentChildTemplate);
    t.Field("childTemplates1", &Spawner::childTemplates1);
    t.Field("childTemplates2", &Spawner::childTemplates2);
    t.Field("childTemplates3", &Spawner::childTemplates3);
    t.Field("childTemplates4", &Spawner::childTemplates4);
    t.Field("comboTip", &Spawner::comboTip);
    t.Field("maxChildren", &Spawner::maxChildren);
    t.Field("batchCount", &Spawner::batchCount);
    t.Field("combo", &Spawner::combo);
    t.Field("spawnInterval", &Spawner::spawnInterval);
    t.Field("spawnPoint", &Spawner::spawnPoint);
    t.Field("pixelSpacing", &Spawner::pixelSpacing);
    t.Field("spacing", &Spawner::spacing);
    t.Field("moveDuration", &Spawner::moveDuration);
    t.Field("returnEvent", &Spawner::returnEvent);
    t.Operation("Check", &Spawner::Check);
}

namespace {

// A guard press longer than this after the first one no longer reaches the second form.
constexpr float kComboSeconds = 4.0f;  // real time

}  // namespace

void Spawner::Awake() { random_ = world().MakeRandom("skillballs." + gameObject().Path()); }

void Spawner::Start() {
    currentChildTemplate = childTemplates1;
    if (comboTip) comboTip->SetActive(false);
    CalculateRealSpacing();
    StartRoutine(SpawnBatchRoutine());
}

void Spawner::Update() {
    if (comboTip) comboTip->SetActive(combo == 1);
}

void Spawner::CalculateRealSpacing() {
    // Interface transforms are measured in the canvas's reference pixels; the canvas's scale
    // factor applies when the whole interface is drawn, to the slots and the balls alike, so
    // the step in the balls' own units is the step in reference pixels.
    currentSpacing_ = {pixelSpacing, 0.0f, 0.0f};
}

engine::Routine Spawner::SpawnBatchRoutine() {
    for (;;) {
        for (int n = 0; n < batchCount && static_cast<int>(spawnedChildren_.size()) < maxChildren; ++n) SpawnOne();
        UpdateQueuePositions();
        co_await engine::WaitSeconds(spawnInterval);  // game time: slow motion slows the batches
    }
}

void Spawner::SpawnOne() {
    if (currentChildTemplate.empty()) return;
    engine::GameObject* original = currentChildTemplate[random_.Next(0, static_cast<int>(currentChildTemplate.size()))];
    if (!original) return;
    engine::GameObject& ball = world().Instantiate(*original, &gameObject());
    if (spawnPoint) {
        ball.transform.SetPosition(spawnPoint->transform.position());
        ball.transform.localRotation = spawnPoint->transform.rotation() - transform().rotation();
    }
    spawnedChildren_.push_back(&ball);
}

void Spawner::UpdateQueuePositions() {
    if (!spawnPoint) return;
    auto& tweens = world().GetSubsystem<engine::TweenSystem>();
    const engine::Vec2 origin = spawnPoint->transform.position();
    const engine::Vec2 step{currentSpacing_.x, currentSpacing_.y};
    for (size_t i = 0; i < spawnedChildren_.size(); ++i) {
        engine::GameObject* ball = spawnedChildren_[i];
        // Slides already under way go on; the newest one started wins while it runs.
        if (Exists(ball)) tweens.Move(ball->transform, origin + step * static_cast<float>(i), moveDuration);
    }
}

bool Spawner::Exists(const engine::GameObject* ball) const {
    for (auto& child : gameObject().children())
        if (child.get() == ball) return !child->destroyed();
    return false;
}

bool Spawner::IsValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(spawnedChildren_.size()) && Exists(spawnedChildren_[index]);
}

void Spawner::TriggerEvent(PlayerMove move, int ballCount) {
    if (move != PlayerMove::none) returnEvent.Invoke(Code(move), ballCount);
}

engine::Routine Spawner::WaitClearCombo() {
    co_await engine::WaitRealtime(kComboSeconds);
    engine::Log::Info("清空combo", &gameObject());
    combo = 0;
}

void Spawner::Check(int num, bool isParry) {
    const int i = num - 1;
    if (!IsValidIndex(i)) return;
    const std::string tag = spawnedChildren_[i]->tag;

    if (isParry) {
        // A guard press: one ball, turned into its kind's guard move.
        const BallKind* kind = FindBallKind(tag);
        PlayerMove sent = MoveNamed(tag);
        if (combo != 0) {
            if (kind && kind->guardSecond != PlayerMove::none) {
                sent = kind->guardSecond;
                combo = 0;
            } else if (kind && kind->guard != PlayerMove::none) {
                sent = kind->guard;
            }
        } else {
            if (kind && kind->guard != PlayerMove::none) {
                sent = kind->guard;
                combo = 1;
            }
            StartRoutine(WaitClearCombo());
        }
        RIPOSTE_TRACE("balls.consume", "object", gameObject().name, "count", 1, "ball", tag, "move", Code(sent));
        TriggerEvent(sent, 1);
        // The move's receivers may have changed the queue meanwhile.
        if (IsValidIndex(i)) {
            world().Destroy(*spawnedChildren_[i]);
            spawnedChildren_.erase(spawnedChildren_.begin() + i);
        }
    } else {
        combo = 0;
        // The match group grows breadth-first, the lower neighbour before the upper one. Only the
        // pressed ball can add two neighbours at once (every later one came from a neighbour
        // already in), so the group never passes four.
        std::vector<int> group{i};
        std::deque<int> frontier{i};
        while (!frontier.empty() && group.size() < kMaxGroup) {
            const int k = frontier.front();
            frontier.pop_front();
            for (int n : {k - 1, k + 1}) {
                if (IsValidIndex(n) && std::find(group.begin(), group.end(), n) == group.end() &&
                    spawnedChildren_[n]->tag == tag) {
                    group.push_back(n);
                    frontier.push_back(n);
                }
            }
        }
        // Highest slot first, so removing keeps the lower slots where they are.
        std::sort(group.begin(), group.end(), std::greater<>());
        const int size = static_cast<int>(group.size());
        RIPOSTE_TRACE("balls.consume", "object", gameObject().name, "count", size, "ball", tag, "move", Code(MoveNamed(tag)));
        for (int index : group) {
            if (!IsValidIndex(index)) continue;
            engine::GameObject& ball = *spawnedChildren_[index];
            world().Destroy(ball);  // it disappears at the end of the frame
            TriggerEvent(MoveNamed(ball.tag), size);
        }
        for (int index : group)
            if (index < static_cast<int>(spawnedChildren_.size()))
                spawnedChildren_.erase(spawnedChildren_.begin() + index);
    }
    UpdateQueuePositions();
}

}  // namespace game
