// The swordsman's sound cues: which channel, which clip, in which order.
#include "PlayerFixture.hpp"

#include "engine/core/Time.hpp"

namespace player_test {
namespace {

using Sounds = std::vector<std::string>;

TEST(PlayerAudioTest, EachCueGoesToItsChannelsInOrder) {
    struct Row {
        const char* what;
        void (*play)(game::PlayerAudio&);
        Sounds expected;
    };
    // PlayAttackAudio takes the attack's number, then the ball count. Two balls replace the jab's
    // voice with multi_attack, and an empty list means that the call must stay silent.
    const Row rows[] = {
        {"jab, one ball", [](game::PlayerAudio& a) { a.PlayAttackAudio(3, 1); }, {"player:wk_voice_attack"}},
        {"jab, two balls", [](game::PlayerAudio& a) { a.PlayAttackAudio(3, 2); }, {"player:multi_attack"}},
        {"counter, two balls", [](game::PlayerAudio& a) { a.PlayAttackAudio(7, 2); }, {"player:multi_attack"}},
        {"slash, one ball", [](game::PlayerAudio& a) { a.PlayAttackAudio(1, 1); }, {}},
        {"counter, one ball", [](game::PlayerAudio& a) { a.PlayAttackAudio(10, 1); }, {}},
        {"perfect dodge", [](game::PlayerAudio& a) { a.PlayPerfectDodgeAudio(); }, {"player:wk_perfect_dodge"}},
        {"parry", [](game::PlayerAudio& a) { a.PlayParryAudio(); }, {"player:wk_parry"}},
        {"appel", [](game::PlayerAudio& a) { a.PlayAppelAudio(); }, {"player:wk_appel"}},
        {"stone form struck", [](game::PlayerAudio& a) { a.PlayKnockOutAudio(); }, {"player:wk_fashu_tttb_success"}},
        {"hurt", [](game::PlayerAudio& a) { a.PlayHurtAudio(); }, {"player:wk_voice_hurt", "enemy:wk_behit1"}},
        {"death", [](game::PlayerAudio& a) { a.PlayDieAudio(); }, {"player:wk_die", "enemy:wk_behit1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PlayerRig r;
        // Anything noted while the rig settled is dropped, so the comparison covers this one cue,
        // including the order across both channels.
        r.ClearNotes();
        row.play(*r.audio);
        EXPECT_EQ(r.sounds, row.expected);
    }
}

// Each take-off keeps its own wait, so the second neither restarts nor cancels the first. Counted
// in frames of 1/60 s, the take-offs are at 0 and 30, and the landings fall due at about 60 and
// 90.
TEST(PlayerAudioTest, TheLandingCueFollowsEachTakeOffAfterOneRealSecond) {
    PlayerRig r;
    engine::Time::SetTimeScale(0.1f);  // slow motion does not stretch it
    r.ClearNotes();
    r.c->Jump();
    r.Tick(30);
    r.audio->PlayJumpUpAudio();  // a second take-off within the second
    // This ends at frame 59, just short of the first landing; the next two frames carry it past
    // 60.
    r.Tick(29);
    EXPECT_EQ(r.sounds, (Sounds{"player:wk_jumpup", "player:wk_jumpup"}));
    r.Tick(2);
    EXPECT_EQ(r.sounds, (Sounds{"player:wk_jumpup", "player:wk_jumpup", "player:wk_jumpdown"}));
    // Frame 91 is past the second landing, which makes two take-offs and two landings.
    r.Tick(30);
    EXPECT_EQ(r.sounds.back(), "player:wk_jumpdown");
    EXPECT_EQ(r.sounds.size(), 4u);
}

}  // namespace
}  // namespace player_test
