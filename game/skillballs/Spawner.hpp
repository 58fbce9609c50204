#pragma once
// Spawner: the skill-ball queue of the battle screen. Every `spawnInterval` seconds of game time
// a batch of random balls appears at `spawnPoint` and slides out to the tail of the row; skill
// key n consumes the ball in slot n (Check). An ordinary press takes the run of equal neighbours
// too, up to four balls, and every consumed ball raises `returnEvent`(skill code, balls taken),
// so a bigger group makes a stronger move. A press inside a parry window (a guard press) takes
// the one ball and turns it into a guard move; a second guard press on "slash" or "stand" within
// four seconds of real time gives that move's second form, and `comboTip` shows while that
// second form is armed.
//
// A ball's kind is its object's tag, a kind of the move vocabulary (game/combat/Moves.hpp), which
// also names each kind's guard moves. The ball templates are interface objects (images under the
// canvas); they, the spawn point and the queue's object share one parent rectangle's anchors, so
// that world positions line up. Consumed balls are switched off and kept for later batches
// rather than destroyed, so a long fight does not copy a template for every ball.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "game/combat/Moves.hpp"

#include <string_view>
#include <vector>

namespace game {

class Spawner : public engine::Component {
    RIPOSTE_COMPONENT(Spawner)
public:
    /// Ball templates in use; set to childTemplates1 when the queue starts.
    std::vector<engine::GameObject*> currentChildTemplate;
    /// Ball templates (object templates tagged with their kind); the set that is used.
    std::vector<engine::GameObject*> childTemplates1;
    /// Further template sets kept by scenes; nothing reads them.
    std::vector<engine::GameObject*> childTemplates2;
    std::vector<engine::GameObject*> childTemplates3;
    std::vector<engine::GameObject*> childTemplates4;
    /// Shown while a guard combo is armed (may be null).
    engine::GameObject* comboTip = nullptr;
    /// The most balls the queue holds.
    int maxChildren = 0;
    /// Balls added per batch.
    int batchCount = 0;
    /// Guard combo: 1 while armed, 0 otherwise.
    int combo = 0;
    /// Seconds of game time between batches.
    float spawnInterval = 0.0f;
    /// New balls appear here; the position of slot 0.
    engine::GameObject* spawnPoint = nullptr;
    /// Step between two slots in reference pixels of the canvas (negative: the row grows to the left).
    float pixelSpacing = 140.0f;
    /// Kept by scenes; nothing reads it.
    engine::Vec3 spacing;
    /// Seconds of game time a ball takes to slide to its slot.
    float moveDuration = 0.0f;
    /// Raised once per consumed ball: move code, number of balls consumed together.
    engine::Event<int, int> returnEvent;

    /// The most equal balls one ordinary press takes.
    static constexpr size_t kMaxGroup = 4;

    /// Consumes the ball in slot `num` − 1 (keys count from 1); `isParry`: a guard press.
    void Check(int num, bool isParry);

    /// Fills the queue up to maxChildren at once, each new ball sliding to its slot (the training
    /// room's reset).
    void Refill();

    /// Balls in the queue, oldest (slot 0) first.
    const std::vector<engine::GameObject*>& balls() const { return spawnedChildren_; }
    /// Step between two slots in the balls' world units.
    engine::Vec3 currentSpacing() const { return currentSpacing_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SpawnBatchRoutine();
    engine::Routine WaitClearCombo();
    void CalculateRealSpacing();
    void UpdateQueuePositions();
    /// With the trace on: a "balls" record whenever the row or the guard combo changed.
    void TraceQueue();
    bool IsValidIndex(int index) const;
    void TriggerEvent(PlayerMove move, int ballCount);
    /// The ball is still one of this queue's children and not on its way out.
    bool Exists(const engine::GameObject* ball) const;
    /// Exists and is not put away.
    bool InQueue(const engine::GameObject* ball) const;
    void SpawnOne();
    /// Puts away enough balls of every template for a full queue.
    void FillPool();
    /// A put-away ball of `original`, woken again, or a new copy of it.
    engine::GameObject& TakeBall(const engine::GameObject& original);
    /// Switches a consumed ball off at once (its slide ends too).
    void Hide(engine::GameObject& ball);
    /// Takes slot `index` out of the queue into the pool.
    void PutAway(size_t index);

    engine::Vec3 currentSpacing_;
    std::vector<engine::GameObject*> spawnedChildren_;
    /// The row and the guard combo as the trace last wrote them.
    std::vector<engine::GameObject*> tracedBalls_;
    int tracedCombo_ = -1;
    std::vector<const engine::GameObject*> spawnedFrom_;  // each queued ball's template
    // Consumed balls, switched off and kept as children for the next batches: a long fight
    // copies each kind of ball only as often as the queue ever held it at once.
    struct Pooled {
        const engine::GameObject* original;
        engine::GameObject* ball;
    };
    std::vector<Pooled> pool_;
    engine::Random random_;
};

}  // namespace game
