#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/skillballs/Spawner.hpp"
#include "game/skillballs/SpawnerMobile.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Events = std::vector<std::pair<int, int>>;

// A phone-layout queue that adds one ball per batch, every half second of game time, of
// whatever kind the test asks for next.
struct Rig {
    engine::World world;
    std::map<std::string, std::unique_ptr<engine::GameObject>> templates;
    game::SpawnerMobile* queue = nullptr;
    engine::GameObject* tip = nullptr;
    Events events;
    std::vector<std::string> log;

    Rig() {
        world.CreateScene("Battle");
        for (const char* kind : {"slash", "stand", "jab", "ding", "solidStone", "bogus"}) {
            auto t = world.CreateTemplate(kind);
            t->tag = kind;
            templates[kind] = std::move(t);
        }
        auto& root = world.CreateObject("Queue");
        root.transform.localPosition = {1800, 100};
        auto& point = world.CreateObject("SpawnPoint", &root);
        tip = &world.CreateObject("ComboTip", &root);
        queue = &root.AddComponent<game::SpawnerMobile>();
        queue->spawnPoint = &point;
        queue->comboTip = tip;
        queue->maxChildren = 10;
        queue->batchCount = 1;
        queue->spawnInterval = 0.5f;
        queue->moveDuration = 0.2f;
        queue->childTemplates1 = {templates["slash"].get()};
        queue->returnEvent.Add([this](int code, int count) { events.emplace_back(code, count); });
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel, std::string_view m, const engine::GameObject*) { log.emplace_back(m); });
    }
    ~Rig() {
        engine::Log::SetListener({});
        engine::Log::SetConsole(true);
    }
    void Seconds(float s) {
        for (int n = static_cast<int>(s / kFrame + 0.5f); n > 0; --n) world.Tick(kFrame);
    }
    /// Fills the queue with `kinds`, oldest first, one batch each; then no more balls come.
    void Fill(const std::vector<std::string>& kinds) {
        queue->maxChildren = static_cast<int>(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            queue->childTemplates1 = queue->currentChildTemplate = {templates[kinds[i]].get()};
            while (queue->balls().size() <= i) world.Tick(kFrame);
        }
        queue->currentChildTemplate.clear();
        Seconds(0.3f);  // every slide has ended
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (auto* b : queue->balls()) out.push_back(b->tag);
        return out;
    }
    /// Under the queue and switched on (consumed balls are kept switched off for later batches).
    bool Shown(const engine::GameObject* ball) const {
        for (auto& c : queue->gameObject().children())
            if (c.get() == ball) return c->activeSelf();
        return false;
    }
};

struct QueueTest : ::testing::Test {
    Rig rig;
    game::SpawnerMobile*& queue = rig.queue;
    Events& events = rig.events;
    void Seconds(float s) { rig.Seconds(s); }
};

TEST_F(QueueTest, BatchesComeOnGameTimeAndStopAtTheLimitWhileKeepingTheRhythm) {
    queue->batchCount = 2;
    queue->maxChildren = 5;
    rig.world.Tick(kFrame);
    EXPECT_EQ(queue->balls().size(), 2u);  // the first batch at once
    Seconds(0.55f);
    EXPECT_EQ(queue->balls().size(), 4u);

    engine::Time::SetTimeScale(0.1f);  // slow motion: a batch every 5 s of real time
    Seconds(4.3f);
    EXPECT_EQ(queue->balls().size(), 4u);
    Seconds(0.4f);
    EXPECT_EQ(queue->balls().size(), 5u);  // the limit cuts the batch short
    engine::Time::SetTimeScale(1.0f);
    Seconds(2.0f);
    EXPECT_EQ(queue->balls().size(), 5u);

    // Each ball has slid to its slot: slot i lies i × −140 reference pixels from the spawn point.
    for (size_t i = 0; i < queue->balls().size(); ++i)
        EXPECT_EQ(queue->balls()[i]->transform.position(), (engine::Vec2{1800.0f - 140.0f * i, 100.0f})) << i;
    EXPECT_EQ(queue->balls()[0]->parent(), &queue->gameObject());
}

TEST_F(QueueTest, NoTemplatesOrABadTagSpawnOrRaiseNothing) {
    queue->childTemplates1.clear();
    Seconds(1.0f);
    EXPECT_TRUE(queue->balls().empty());
    rig.Fill({"bogus", "slash", "bogus"});
    queue->Check(1, false);
    queue->Check(2, true);
    queue->Check(1, false);
    EXPECT_EQ(events, (Events{{1, 1}}));  // the unknown kinds went without a move
    EXPECT_TRUE(queue->balls().empty());
}

// Ordinary presses: the pressed ball and its run of equal neighbours, at most four.
TEST(Queue, OrdinaryPressesTakeTheMatchGroup) {
    struct Case {
        std::vector<std::string> queue;
        int key;
        Events events;
        std::vector<int> remaining;  // slots of the balls left, in order
    };
    const std::string s = "slash", t = "stand", j = "jab";
    const std::vector<Case> cases = {
        {{s, s, s, s, s}, 3, {{1, 4}, {1, 4}, {1, 4}, {1, 4}}, {4}},
        {{j, j, t}, 1, {{3, 2}, {3, 2}}, {2}},
        {{s, s, s}, 4, {}, {0, 1, 2}},
        {{s, s, s}, 0, {}, {0, 1, 2}},
        {{s, s, s, s, s, s, s}, 4, {{1, 4}, {1, 4}, {1, 4}, {1, 4}}, {0, 5, 6}},  // both neighbours, then below
        {{s, s, s, s, s, s}, 1, {{1, 4}, {1, 4}, {1, 4}, {1, 4}}, {4, 5}},
        {{s, s, s, s, s, t}, 5, {{1, 4}, {1, 4}, {1, 4}, {1, 4}}, {0, 5}},        // the last of a run
        {{t, s, s, t}, 2, {{1, 2}, {1, 2}}, {0, 3}},
        {{t, s, t}, 2, {{1, 1}}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.queue) + " key " + std::to_string(c.key));
        Rig r;
        r.Fill(c.queue);
        const std::vector<engine::GameObject*> before = r.queue->balls();
        r.queue->Check(c.key, false);
        EXPECT_EQ(r.events, c.events);
        std::vector<engine::GameObject*> expected;
        for (int slot : c.remaining) expected.push_back(before[slot]);
        EXPECT_EQ(r.queue->balls(), expected);
        r.Seconds(0.5f);  // the balls left slide up toward the spawn point; the others are put away
        for (size_t i = 0; i < r.queue->balls().size(); ++i)
            EXPECT_EQ(r.queue->balls()[i]->transform.position().x, 1800.0f - 140.0f * i);
        for (auto* b : before)
            EXPECT_EQ(r.Shown(b), std::find(expected.begin(), expected.end(), b) != expected.end());
    }
}

TEST_F(QueueTest, GuardPressesTurnBallsIntoGuardMovesAndArmTheCombo) {
    rig.Fill({"slash", "stand", "stand", "jab", "ding"});
    queue->Check(1, true);  // slash, disarmed: first form, armed
    EXPECT_EQ(events, (Events{{6, 1}}));
    EXPECT_EQ(queue->combo, 1);
    rig.world.Tick(kFrame);
    EXPECT_TRUE(rig.tip->activeSelf());
    EXPECT_EQ(rig.Kinds(), (std::vector<std::string>{"stand", "stand", "jab", "ding"}));

    Seconds(2.0f);
    queue->Check(1, true);  // stand, armed: second form, disarmed
    EXPECT_EQ(events.back(), (std::pair{9, 1}));
    EXPECT_EQ(queue->combo, 0);
    rig.world.Tick(kFrame);
    EXPECT_FALSE(rig.tip->activeSelf());

    queue->Check(1, true);  // stand again, disarmed: first form
    EXPECT_EQ(events.back(), (std::pair{8, 1}));
    queue->Check(2, false);  // an ordinary press on ding disarms, whatever it takes
    EXPECT_EQ(events.back(), (std::pair{4, 1}));
    EXPECT_EQ(queue->combo, 0);
    queue->Check(1, true);  // jab, disarmed: its second form at once, armed
    EXPECT_EQ(events.back(), (std::pair{10, 1}));
    EXPECT_EQ(queue->combo, 1);
}

TEST_F(QueueTest, TheGuardComboClearsAfterFourSecondsOfRealTime) {
    rig.Fill({"slash", "jab", "stand", "ding", "slash", "stand"});
    engine::Time::SetTimeScale(0.1f);  // slow motion does not stretch the combo's wait
    queue->Check(1, true);             // slash: armed, wait A ends at 4 s
    Seconds(3.0f);
    queue->Check(1, true);             // jab while armed: second form, still armed, no new wait
    EXPECT_EQ(events.back(), (std::pair{10, 1}));
    EXPECT_EQ(queue->combo, 1);
    Seconds(1.1f);
    EXPECT_EQ(queue->combo, 0);
    EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "清空combo"), 1);

    queue->Check(1, true);  // stand after the wait: the first form again, armed (wait B, 4 s)
    EXPECT_EQ(events.back(), (std::pair{8, 1}));
    Seconds(3.5f);
    EXPECT_EQ(queue->combo, 1);  // a wait started by the jab would have ended by now

    // A guard press on ding arms nothing but starts a wait that can end a later combo.
    Seconds(1.0f);
    EXPECT_EQ(queue->combo, 0);
    queue->Check(1, true);  // ding: (4, 1), wait C ends 4 s from now
    EXPECT_EQ(events.back(), (std::pair{4, 1}));
    EXPECT_EQ(queue->combo, 0);
    Seconds(2.0f);
    queue->Check(1, true);  // slash: armed, wait D would end in 4 s
    Seconds(2.1f);
    EXPECT_EQ(queue->combo, 0);  // cleared by ding's wait
    queue->Check(1, true);       // stand, disarmed: the first form, not the second
    EXPECT_EQ(events.back(), (std::pair{8, 1}));
}

TEST(Skillballs, SkillCodesAndTheTwoLayouts) {
    EXPECT_EQ(game::Code(game::MoveNamed("slash")), 1);
    EXPECT_EQ(game::Code(game::MoveNamed("solidStone")), 5);
    EXPECT_EQ(game::Code(game::MoveNamed("standGuard2")), 9);
    EXPECT_EQ(game::Code(game::MoveNamed("jabGuard2")), 10);
    EXPECT_EQ(game::Code(game::MoveNamed("jabGuard1")), 0);
    EXPECT_EQ(game::Spawner{}.pixelSpacing, 140.0f);
    EXPECT_EQ(game::SpawnerMobile{}.pixelSpacing, -140.0f);
}

}  // namespace
