// The boss's sound cues: the frozen sequence on real time, and the hurt and stone-form sounds.
#include "tests/game/enemy/BossFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace boss_test;

namespace {

struct Heard {
    std::string sound;
    double at;  // real seconds after the freeze
};

// A freeze of 1 s gives hit and break, 3 s gives hit, continue at 2 s and break at 3 s, and 6 s
// gives hit and continue with no break in the 7 s observed.
TEST(EnemyAudio, FrozenSequenceForShortMiddleAndLongFreezes) {
    struct Case {
        float freeze;
        bool continues;
        bool breaks;
    };
    for (Case c : {Case{1.0f, false, true}, Case{3.0f, true, true}, Case{6.0f, true, false}}) {
        SCOPED_TRACE(c.freeze);
        BossRig r;
        std::vector<Heard> heard;
        // The time stored is the raw real-time clock; the checks below subtract `start` to get
        // seconds since the freeze.
        r.enemyFx.onEventRaised.Add([&](const AudioClip* a) { heard.push_back({a->name, Time::realtimeSinceStartup()}); });
        r.data->OnFrozen.Add([&](Transform*) { r.audio->PlayOnFrozenAudio(); });
        r.data->frozeDuration = c.freeze;
        Time::SetTimeScale(0.1f);  // the sequence keeps real time in slow motion
        const double start = Time::realtimeSinceStartup();
        r.data->Frozen();
        // Longer than the longest freeze. At a scale of 0.1 these 7 real seconds are only 0.7 s of
        // game time, so a sequence on game time would never reach its cue at 2 s.
        r.RunFor(7.0);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].sound, "wk_fashu_dss_hit");
        EXPECT_NEAR(heard[0].at - start, 0.0, 1e-9);
        // Counts the cues expected so far; comparing it with the list's size at the end makes any
        // extra sound fail.
        size_t next = 1;
        if (c.continues) {
            ASSERT_GT(heard.size(), next);
            EXPECT_EQ(heard[next].sound, "wk_fashu_dss_continue");
            EXPECT_NEAR(heard[next].at - start, 2.0, 0.02);
            ++next;
        }
        if (c.breaks) {
            ASSERT_GT(heard.size(), next);
            EXPECT_EQ(heard[next].sound, "wk_fashu_dss_break");
            // The break may come late but not early: for a 3 s freeze it is accepted from 3.0 s to
            // 3.12 s.
            const double late = heard[next].at - start - c.freeze;
            EXPECT_GE(late, 0.0);
            EXPECT_LE(late, 0.1 + 0.02);
            ++next;
        }
        EXPECT_EQ(heard.size(), next);
    }
}

TEST(EnemyAudio, BreakFromElsewhereStopsTheSequence) {
    BossRig r;
    r.data->frozeDuration = 1.0f;
    r.data->OnFrozen.Add([&](Transform*) { r.audio->PlayOnFrozenAudio(); });
    r.data->Frozen();
    r.RunFor(0.5);
    r.audio->PlayBreakFrozenAudio();
    // Runs well past the 1 s mark where the sequence would have played its own break, so a single
    // break in the list shows that it was stopped.
    r.RunFor(2.0);
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"enemy:wk_fashu_dss_hit", "enemy:wk_fashu_dss_break"}));
}

TEST(EnemyAudio, CuesOnTheirChannels) {
    BossRig r;
    r.audio->PlayHurtAudio();
    r.audio->PlayParryAudio();
    r.audio->PlayKnockOutAudio();
    r.audio->PlayDieAudio();
    // The list is compared whole, so the channel in front of each clip, the order and the number
    // of sounds all count.
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"player:wk_behit2", "enemy:wk_behit1", "enemy:wk_parry",
                                                  "enemy:wk_fashu_tttb_success"}));
}

}  // namespace
