// The battle's sound router: one clip per channel at a time, channels overlapping, the music's
// fades on their own time bases, and the master volume through the mixer; the menu's router.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/audio/AudioDefinition.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/MasterAudioManager.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/audio/UIAudio.hpp"
#include "game/channels/AudioEvent.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/channels/VoidEvent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Time;

// Drives the two sound routers and the two sound senders through their event channels, then reads
// back what the audio sources, the mixer and the reply channel hold. The battle tests share a
// fixture that wires one router to four sources and one mixer. Raising an event acts on a source
// at once, while the fades advance only as the world is ticked, so each test picks its frame
// lengths and time scale to separate game time from real time. The menu router and the senders
// build their own small worlds.
constexpr float kFrame = 1.0f / 60.0f;

// The samples are one constant value, since the tests look at which clip plays and for how long,
// not at its sound: 1 s gives 44100 samples. The caller must keep the returned owner alive,
// because sources and events are handed the raw pointer.
std::unique_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f), 44100);
}

// The world is declared before root because root's initialiser creates its object in it; keep that
// order when adding members.
struct AudioRouter : ::testing::Test {
    engine::World world;
    game::AudioEvent playerFx, enemyFx, uiFx, bgm;
    game::FloatEventSO volume, syncVolume;
    game::VoidEvent pause;
    engine::AudioMixer mixer;
    std::unique_ptr<AudioClip> voice = Clip("voice", 1.0f), hit = Clip("hit", 1.0f), click = Clip("click", 1.0f),
                               music = Clip("music", 10.0f), other = Clip("other", 10.0f);
    engine::GameObject& root = world.CreateObject("Audio");
    game::AudioManager* manager = nullptr;
    AudioSource *bgmSource = nullptr, *playerSource = nullptr, *enemySource = nullptr, *uiSource = nullptr;
    std::vector<float> synced;

    // Each source is a child of root, so it stays inactive until the constructor activates root.
    // Its output is the fixture's mixer, the one whose master volume the tests read.
    AudioSource* Source(const char* name) {
        auto& s = world.CreateObject(name, &root).AddComponent<AudioSource>();
        s.output = &mixer;
        return &s;
    }

    AudioRouter() {
        // The 0 dB starting level is what the disabled-router test later expects to find
        // unchanged.
        mixer.Expose("MasterVolume", 0.0f);
        // Root is switched off first so that the router comes alive only at the end, with its
        // channels, sources and mixer already assigned.
        root.SetActive(false);
        bgmSource = Source("BGM");
        bgmSource->clip = music.get();
        bgmSource->loop = true;
        playerSource = Source("PlayerFX");
        enemySource = Source("EnemyFX");
        uiSource = Source("UIFX");
        manager = &root.AddComponent<game::AudioManager>();
        manager->PlayerFXEvent = &playerFx;
        manager->EnemyFXEvent = &enemyFx;
        manager->UIFXEvent = &uiFx;
        manager->BGMEvent = &bgm;
        manager->volumeEvent = &volume;
        manager->pauseEvent = &pause;
        manager->syncVolumeEvent = &syncVolume;
        manager->BGMSource = bgmSource;
        manager->PlayerFXSource = playerSource;
        manager->EnemyFXSource = enemySource;
        manager->UIFXSource = uiSource;
        manager->mixer = &mixer;
        root.SetActive(true);
        syncVolume.OnEventRaised.Add([this](float db) { synced.push_back(db); });
    }

    /// Frames of 0.05 s of real time adding up to `seconds`.
    void RealSeconds(float seconds) {
        // One second becomes 20 ticks of 0.05 s, and a length that does not divide evenly ends on
        // a shorter tick. The 1e-6 cutoff keeps float residue from adding a stray extra frame.
        for (float left = seconds; left > 1e-6f; left -= 0.05f) world.Tick(std::min(left, 0.05f));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
};

TEST_F(AudioRouter, EachChannelCutsItsOwnSoundAndOverlapsTheOthers) {
    playerFx.RaisedEvent(voice.get());
    playerFx.RaisedEvent(hit.get());  // same channel, same frame: only the second is heard
    // The same voice clip was just cut off on the player's channel; here it must survive, which
    // shows that the cut is per channel and not per clip.
    enemyFx.RaisedEvent(voice.get());
    uiFx.RaisedEvent(click.get());
    world.Tick(kFrame);
    EXPECT_EQ(playerSource->playingClip(), hit.get());
    EXPECT_EQ(playerSource->clip, hit.get());
    EXPECT_EQ(enemySource->playingClip(), voice.get());
    EXPECT_EQ(uiSource->playingClip(), click.get());
    EXPECT_FALSE(bgmSource->isPlaying());

    // Half a second later a new sound restarts the channel from its beginning.
    Frames(30);
    enemyFx.RaisedEvent(voice.get());
    // The enemy source was about half a second into this same clip, so a time near zero proves a
    // restart. The player's source, left alone, is still past 0.45 s of its 1 s clip.
    EXPECT_LT(enemySource->time(), 0.01f);
    EXPECT_GT(playerSource->time(), 0.45f);
}

TEST_F(AudioRouter, MusicFadesInOnGameTimeAndHoldsWhileTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    bgm.RaisedEvent(other.get());
    // The source's own clip plays, not the event's; the first volume is set at once.
    EXPECT_EQ(bgmSource->playingClip(), music.get());
    EXPECT_FLOAT_EQ(bgmSource->volume, 0.1f);
    // Two seconds of real frames, far longer than the 0.3 s fade, yet game time has not moved.
    Frames(120);
    EXPECT_FLOAT_EQ(bgmSource->volume, 0.1f);

    Time::SetTimeScale(1.0f);
    world.Tick(0.15f);
    // The fade climbs from 0.1 to 0.5 in 0.3 s, so 0.15 s is half way: 0.1 + 0.4 * 0.5 = 0.3.
    EXPECT_NEAR(bgmSource->volume, 0.3f, 1e-4f);
    world.Tick(0.1f);
    EXPECT_NEAR(bgmSource->volume, 0.1f + 0.4f * 0.25f / 0.3f, 1e-4f);
    // This brings the total to 0.35 s, past the end of the fade, so the volume must stop at 0.5
    // and not overshoot.
    world.Tick(0.1f);
    EXPECT_FLOAT_EQ(bgmSource->volume, 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(bgmSource->volume, 0.5f);
    EXPECT_TRUE(bgmSource->isPlaying());
}

TEST_F(AudioRouter, MusicStopsFadeOnRealTimeEvenWhilePaused) {
    struct Case {
        bool playerSide;
        float seconds;
    };
    // The player's side fades over 2 s and the enemy's over 0.1 s.
    for (Case c : {Case{true, 2.0f}, Case{false, 0.1f}}) {
        SCOPED_TRACE(c.seconds);
        Time::SetTimeScale(1.0f);
        // A null clip is enough here, because the music channel plays the clip its source already
        // holds.
        bgm.RaisedEvent(nullptr);
        // Half a second completes the fade-in, and leaves kFrame as the last frame's real
        // duration, which the fade-out's first step uses.
        Frames(30);
        ASSERT_FLOAT_EQ(bgmSource->volume, 0.5f);

        Time::SetTimeScale(0.0f);  // paused: the fade-out carries on
        if (c.playerSide) manager->PlayerStopBGM();
        else manager->EnemyStopBGM();
        // For the 2 s fade, 1 s plus the first 1/60 s leaves 0.5 * (1 - 1.0167 / 2), about 0.246;
        // for the 0.1 s fade, 0.05 s plus 1/60 s leaves about 0.167.
        RealSeconds(c.seconds / 2);
        // Its first step ran at once with the last frame's real duration.
        EXPECT_NEAR(bgmSource->volume, 0.5f * (1.0f - (kFrame + c.seconds / 2) / c.seconds), 1e-4f);
        EXPECT_TRUE(bgmSource->isPlaying());
        RealSeconds(c.seconds / 2);
        world.Tick(kFrame);
        EXPECT_FALSE(bgmSource->isPlaying());
        EXPECT_FLOAT_EQ(bgmSource->volume, 0.0f);

        // The next start plays the clip from its beginning and fades in from 0.1 again.
        Time::SetTimeScale(1.0f);
        bgm.RaisedEvent(nullptr);
        EXPECT_TRUE(bgmSource->isPlaying());
        EXPECT_LT(bgmSource->time(), 0.01f);
        // The tolerance is about 0.0044, well under the 0.022 that the fade-in gains in one 1/60 s
        // frame, so the volume must still be at its starting value.
        EXPECT_NEAR(bgmSource->volume, 0.1f, 0.1f * 0.4f / 0.3f * kFrame * 2);
        // Lets this fade-in finish, so that it does not write to the volume during the next case.
        Frames(30);
        bgmSource->Stop();
    }
}

TEST_F(AudioRouter, AFadeOutDuringAFadeInStillStopsTheMusic) {
    bgm.RaisedEvent(nullptr);
    manager->EnemyStopBGM();
    // Half a second outlasts both the 0.1 s fade-out and the 0.3 s fade-in, which write to the
    // same volume.
    Frames(30);
    EXPECT_FALSE(bgmSource->isPlaying());
    // The fade-in was not cancelled: it ran to its end after the music stopped.
    EXPECT_FLOAT_EQ(bgmSource->volume, 0.5f);
}

TEST_F(AudioRouter, VolumeChannelSetsTheMixerAndPauseReportsIt) {
    struct Case {
        float position;
        float decibels;
    };
    // The expected level is position * 100 - 80 decibels: 0.8 gives 0 and 0.5 gives -30.
    for (Case c : {Case{0.0f, -80.0f}, Case{0.8f, 0.0f}, Case{1.0f, 20.0f}, Case{0.5f, -30.0f}}) {
        volume.RaisedEvent(c.position);
        // 99 matches no expected level, so a read that left it untouched would fail.
        float level = 99.0f;
        ASSERT_TRUE(mixer.GetFloat("MasterVolume", level));
        EXPECT_NEAR(level, c.decibels, 1e-4f) << c.position;
        pause.RaisedEvent();
        ASSERT_FALSE(synced.empty());
        EXPECT_NEAR(synced.back(), c.decibels, 1e-4f);
    }
    // Four pauses give four reports: setting the volume does not report by itself.
    EXPECT_EQ(synced.size(), 4u);
}

TEST_F(AudioRouter, ADisabledRouterHearsNothing) {
    manager->SetEnabled(false);
    playerFx.RaisedEvent(hit.get());
    bgm.RaisedEvent(nullptr);
    // Position 0 would take the mixer to -80 dB if it were heard, so the unchanged 0 dB below is a
    // real check.
    volume.RaisedEvent(0.0f);
    pause.RaisedEvent();
    EXPECT_FALSE(playerSource->isPlaying());
    EXPECT_FALSE(bgmSource->isPlaying());
    float level = 99.0f;
    mixer.GetFloat("MasterVolume", level);
    EXPECT_FLOAT_EQ(level, 0.0f);
    EXPECT_TRUE(synced.empty());
}

TEST(MasterAudioManager, PlaysInterfaceSoundsAndAnswersTheSettingsChannel) {
    engine::World world;
    engine::AudioMixer mixer;
    mixer.Expose("MasterVolume", 0.0f);
    game::GameSettings::Of(world).Set(game::setting_keys::kMasterVolume, -12.0f);  // applied as the router wakes
    game::AudioEvent uiFx;
    game::FloatEventSO volume, syncVolume;
    game::VoidEvent setting;
    auto click = Clip("click", 1.0f);
    auto hover = Clip("hover", 1.0f);
    auto& o = world.CreateObject("Menu Audio");
    o.SetActive(false);
    auto& source = o.AddComponent<AudioSource>();
    auto& router = o.AddComponent<game::MasterAudioManager>();
    router.UIFXSource = &source;
    router.mixer = &mixer;
    router.syncVolumeEvent = &syncVolume;
    router.settingEvent = &setting;
    router.volumeEvent = &volume;
    router.UIFXEvent = &uiFx;
    o.SetActive(true);
    std::vector<float> synced;
    // Added after the router wakes, so the list holds only what is reported from here on.
    syncVolume.OnEventRaised.Add([&](float db) { synced.push_back(db); });

    uiFx.RaisedEvent(hover.get());
    uiFx.RaisedEvent(click.get());
    EXPECT_EQ(source.playingClip(), click.get());
    setting.RaisedEvent();
    volume.RaisedEvent(0.25f);
    setting.RaisedEvent();
    // The first report is the saved setting applied on waking, the second is 0.25 * 100 - 80 =
    // -55. The volume event between them adds no entry.
    EXPECT_EQ(synced, (std::vector<float>{-12.0f, -55.0f}));
}

TEST(AudioSenders, DefinitionAndVictorySoundRaiseTheirChannels) {
    engine::World world;
    game::AudioEvent channel;
    std::vector<const AudioClip*> heard;
    channel.onEventRaised.Add([&](const AudioClip* c) { heard.push_back(c); });
    auto prepare = Clip("prepare", 1.0f);
    auto win = Clip("battle_win", 1.0f);

    auto& o = world.CreateObject("Senders");
    o.SetActive(false);
    auto& definition = o.AddComponent<game::AudioDefinition>();
    definition.audioEvent = &channel;
    definition.audioClip = prepare.get();
    definition.playOnEnable = true;
    auto& ui = o.AddComponent<game::UIAudio>();
    ui.audioEvent = &channel;
    ui.battle_win = win.get();
    o.SetActive(true);  // the definition plays on enable
    ui.PlayBattlewinAudio();
    definition.playOnEnable = false;
    o.SetActive(false);
    o.SetActive(true);  // not asked to play on enable any more
    definition.PlayAudioClip();
    // The first prepare comes from the first enable and the last from the direct call; the second
    // enable adds nothing between them.
    EXPECT_EQ(heard, (std::vector<const AudioClip*>{prepare.get(), win.get(), prepare.get()}));
}

}  // namespace
