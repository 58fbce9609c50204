#include "game/skillballs/Spawner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/tween/TweenSystem.hpp"

#include <algorithm>
#include <array>
#include <utility>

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
    t.Field("spawnInterval", &Spawner::spawnInterval, engine::reflect::Positive());
    t.Field("spawnPoint", &Spawner::spawnPoint);
    t.Field("pixelSpacing", &Spawner::pixelSpacing);
    t.Field("spacing", &Spawner::spacing);
    t.Field("moveDuration", &Spawner::moveDuration, engine::reflect::NonNegative());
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
    FillPool();
    StartRoutine(SpawnBatchRoutine());
}

void Spawner::FillPool() {
    // As many of each kind as the queue can show at once, made before the fight: a batch then
    // never copies a template mid-fight.
    auto& tweens = world().GetSubsystem<engine::TweenSystem>();
    for (const engine::GameObject* original : currentChildTemplate) {
        const auto filled = [&](const Pooled& p) { return p.original == original; };
        if (!original || std::any_of(pool_.begin(), pool_.end(), filled)) continue;
        for (int n = 0; n < maxChildren; ++n) {
            engine::GameObject& ball = world().Instantiate(*original, &gameObject());
            tweens.Prepare(ball);
            Hide(ball);
            pool_.push_back({original, &ball});
        }
    }
    // The row's own lists get their room too.
    spawnedChildren_.reserve(static_cast<size_t>(std::max(maxChildren, 0)));
    spawnedFrom_.reserve(spawnedChildren_.capacity());
    tracedBalls_.reserve(spawnedChildren_.capacity());
}

void Spawner::Update() {
    if (comboTip) comboTip->SetActive(combo == 1);
    if (engine::Trace::enabled()) TraceQueue();
}

void Spawner::TraceQueue() {
    if (spawnedChildren_ == tracedBalls_ && combo == tracedCombo_) return;
    tracedBalls_.assign(spawnedChildren_.begin(), spawnedChildren_.end());
    tracedCombo_ = combo;
    // The kinds in slot order, as the row shows them.
    fmt::memory_buffer kinds;
    for (size_t i = 0; i < spawnedChildren_.size(); ++i) {
        if (i > 0) kinds.push_back(' ');
        kinds.append(std::string_view(spawnedChildren_[i]->tag));
    }
    RIPOSTE_TRACE("balls", "object", gameObject().name, "queue", std::string_view(kinds.data(), kinds.size()), "combo", combo == 1);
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

void Spawner::Refill() {
    for (int n = maxChildren; n > 0 && static_cast<int>(spawnedChildren_.size()) < maxChildren; --n) SpawnOne();
    UpdateQueuePositions();
}

void Spawner::SpawnOne() {
    if (currentChildTemplate.empty()) return;
    engine::GameObject* original = currentChildTemplate[random_.Next(0, static_cast<int>(currentChildTemplate.size()))];
    if (!original) return;
    engine::GameObject& ball = TakeBall(*original);
    if (spawnPoint) {
        ball.transform.SetPosition(spawnPoint->transform.position());
        ball.transform.localRotation = spawnPoint->transform.rotation() - transform().rotation();
    }
    spawnedChildren_.push_back(&ball);
    spawnedFrom_.push_back(original);
}

engine::GameObject& Spawner::TakeBall(const engine::GameObject& original) {
    for (size_t i = 0; i < pool_.size(); ++i) {
        if (pool_[i].original != &original || !Exists(pool_[i].ball)) continue;
        engine::GameObject& ball = *pool_[i].ball;
        pool_.erase(pool_.begin() + static_cast<long>(i));
        // As a fresh copy would be: the template's placement, the newest child (drawn last).
        ball.transform.CopyLocal(original.transform);
        ball.SetAsLastSibling();
        ball.SetActive(true);
        return ball;
    }
    return world().Instantiate(original, &gameObject());
}

void Spawner::Hide(engine::GameObject& ball) {
    world().GetSubsystem<engine::TweenSystem>().KillAll(ball);
    ball.SetActive(false);
}

void Spawner::PutAway(size_t index) {
    Hide(*spawnedChildren_[index]);
    pool_.push_back({spawnedFrom_[index], spawnedChildren_[index]});
    spawnedChildren_.erase(spawnedChildren_.begin() + static_cast<long>(index));
    spawnedFrom_.erase(spawnedFrom_.begin() + static_cast<long>(index));
}

void Spawner::UpdateQueuePositions() {
    if (!spawnPoint) return;
    auto& tweens = world().GetSubsystem<engine::TweenSystem>();
    const engine::Vec2 origin = spawnPoint->transform.position();
    const engine::Vec2 step{currentSpacing_.x, currentSpacing_.y};
    for (size_t i = 0; i < spawnedChildren_.size(); ++i) {
        engine::GameObject* ball = spawnedChildren_[i];
        // Slides already under way go on; the newest one started wins while it runs.
        if (InQueue(ball)) tweens.Move(ball->transform, origin + step * static_cast<float>(i), moveDuration);
    }
}

bool Spawner::Exists(const engine::GameObject* ball) const {
    for (auto& child : gameObject().children())
        if (child.get() == ball) return !child->destroyed();
    return false;
}

bool Spawner::InQueue(const engine::GameObject* ball) const { return Exists(ball) && ball->activeSelf(); }

bool Spawner::IsValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(spawnedChildren_.size()) && InQueue(spawnedChildren_[index]);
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
            Hide(*spawnedChildren_[i]);
            PutAway(static_cast<size_t>(i));
        }
    } else {
        combo = 0;
        // The match group grows breadth-first, the lower neighbour before the upper one. Only the
        // pressed ball can add two neighbours at once (every later one came from a neighbour
        // already in), so the group never passes four.
        // The group is in the order it grew, and the frontier is its tail still to look at.
        std::array<int, kMaxGroup> group{i};
        size_t size = 1;
        for (size_t next = 0; next < size && size < kMaxGroup; ++next) {
            const int k = group[next];
            for (int n : {k - 1, k + 1}) {
                if (size < kMaxGroup && IsValidIndex(n) && std::find(group.begin(), group.begin() + size, n) == group.begin() + size &&
                    spawnedChildren_[n]->tag == tag) {
                    group[size++] = n;
                }
            }
        }
        // Highest slot first, so removing keeps the lower slots where they are.
        for (size_t a = 1; a < size; ++a)
            for (size_t b = a; b > 0 && group[b] > group[b - 1]; --b) std::swap(group[b], group[b - 1]);
        RIPOSTE_TRACE("balls.consume", "object", gameObject().name, "count", static_cast<int>(size), "ball", tag, "move", Code(MoveNamed(tag)));
        for (size_t g = 0; g < size; ++g) {
            if (!IsValidIndex(group[g])) continue;
            engine::GameObject& ball = *spawnedChildren_[group[g]];
            Hide(ball);  // put away for the next batch below
            TriggerEvent(MoveNamed(ball.tag), static_cast<int>(size));
        }
        for (size_t g = 0; g < size; ++g)
            if (group[g] < static_cast<int>(spawnedChildren_.size())) PutAway(static_cast<size_t>(group[g]));
    }
    UpdateQueuePositions();
}

}  // namespace game
