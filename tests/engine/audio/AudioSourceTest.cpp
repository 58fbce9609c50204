#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioDevice::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    return AudioClip::FromSamples(name, s, AudioDevice::kSampleRate);
}

void RunFor(World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.Tick(kFrame);
}

// Clips are assets that outlive the world, as in the game.
struct Clips {
    std::unique_ptr<AudioClip> hover = Tone("hover", 0.5f);
    std::unique_ptr<AudioClip> click = Tone("click", 0.2f);
    std::unique_ptr<AudioClip> music = Tone("music", 1.0f);
};
}  // namespace

TEST(AudioSource, PlayCutsWhatItPlayedAndOneShotsLayerOverIt) {
    Clips clips;
    World world;
    AudioSource& source = world.CreateObject("Button").AddComponent<AudioSource>();
    source.clip = clips.hover.get();
    source.Play();
    RunFor(world, 0.1f);
    source.PlayOneShot(clips.click.get());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 1);

    // A second hover restarts the hover from its beginning; the click it layered goes on.
    source.Play();
    EXPECT_EQ(source.playingClip(), clips.hover.get());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(source.oneShotsPlaying(), 1);
    EXPECT_EQ(world.GetSubsystem<AudioSystem>().voices().size(), 2u);  // the cut hover is gone

    // Changing the clip and playing again replaces it; a one-shot does not touch `clip` or isPlaying.
    source.clip = clips.music.get();
    source.Play();
    EXPECT_EQ(source.playingClip(), clips.music.get());
    source.PlayOneShot(clips.hover.get(), 0.5f);
    EXPECT_EQ(source.clip, clips.music.get());
    EXPECT_EQ(source.oneShotsPlaying(), 2);

    // Each sound ends after its own length of real time.
    RunFor(world, 0.25f);
    EXPECT_EQ(source.oneShotsPlaying(), 1);  // the click (0.2 s) has ended, the hover (0.5 s) not
    EXPECT_TRUE(source.isPlaying());
    RunFor(world, 0.8f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    EXPECT_TRUE(world.GetSubsystem<AudioSystem>().voices().empty());
}

TEST(AudioSource, SoundsRunOnRealTimeLoopUntilStopAndEndWithTheirSource) {
    Clips clips;
    World world;
    GameObject& speaker = world.CreateObject("Music");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.clip = clips.music.get();

    // Paused: the clip still ends after one second of real time.
    Time::SetTimeScale(0.0f);
    source.Play();
    RunFor(world, 0.9f);
    EXPECT_TRUE(source.isPlaying());
    RunFor(world, 0.15f);
    EXPECT_FALSE(source.isPlaying());
    Time::SetTimeScale(1.0f);

    source.loop = true;
    source.Play();
    source.PlayOneShot(clips.hover.get());
    RunFor(world, 2.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);  // into the third pass
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 0);

    // Deactivating the object silences it, and a disabled source refuses to start.
    source.Play();
    source.PlayOneShot(clips.click.get());
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    source.Play();
    EXPECT_FALSE(source.isPlaying());

    // Without a clip Play does nothing.
    speaker.SetActive(true);
    source.clip = nullptr;
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 0);
}

TEST(AudioSource, PauseHoldsTheClipWhereItIsAndUnPauseGoesOnFromThere) {
    Clips clips;
    World world;
    AudioSource& source = world.CreateObject("Music").AddComponent<AudioSource>();
    source.clip = clips.music.get();
    source.Play();
    RunFor(world, 0.4f);
    source.PlayOneShot(clips.hover.get());
    source.Pause();
    RunFor(world, 3.0f);  // far past the clip's length
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_NEAR(source.time(), 0.4f, 0.02f);
    EXPECT_EQ(source.oneShotsPlaying(), 0) << "one-shots are not held";
    source.UnPause();
    EXPECT_FALSE(source.isPaused());
    RunFor(world, 0.5f);
    EXPECT_NEAR(source.time(), 0.9f, 0.02f);
    RunFor(world, 0.2f);
    EXPECT_FALSE(source.isPlaying());  // the rest of its second, then it ended as usual

    source.Pause();  // nothing plays: nothing to hold
    EXPECT_FALSE(source.isPaused());
    source.Play();
    source.Pause();
    source.Play();  // a new Play starts afresh
    EXPECT_FALSE(source.isPaused());
}

TEST(AudioMixer, AGroupTakesItsOwnLevelsAndThoseOfTheMixerAbove) {
    AudioMixer master;
    master.Expose("MasterVolume", -6.0206f);
    AudioMixer music;
    music.parent = &master;
    music.Expose("MusicVolume", -6.0206f);
    EXPECT_NEAR(music.gain(), 0.25f, 1e-5f);
    master.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(music.gain(), 0.0f);
    float level = 0.0f;
    EXPECT_FALSE(music.GetFloat("MasterVolume", level)) << "a group exposes only its own levels";
}

TEST(AudioMixer, MasterVolumeIsALevelInDecibels) {
    AudioMixer mixer;
    mixer.Expose("MasterVolume", 0.0f);
    float level = 123.0f;
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", level));
    EXPECT_FLOAT_EQ(level, 0.0f);
    EXPECT_FLOAT_EQ(mixer.gain(), 1.0f);

    // The volume slider's positions 0, 0.5, 0.8 and 1 (p × 100 − 80 dB).
    struct Case {
        float decibels;
        float gain;
    };
    for (Case c : {Case{-80.0f, 0.0f}, Case{-30.0f, 0.0316228f}, Case{-6.0206f, 0.5f}, Case{0.0f, 1.0f}, Case{20.0f, 10.0f}}) {
        ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.decibels));
        ASSERT_TRUE(mixer.GetFloat("MasterVolume", level));
        EXPECT_FLOAT_EQ(level, c.decibels);
        EXPECT_NEAR(mixer.gain(), c.gain, 1e-5f) << c.decibels;
    }
    // Outside the range the level is held at its ends; junk and unknown names are refused.
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -200.0f));
    mixer.GetFloat("MasterVolume", level);
    EXPECT_FLOAT_EQ(level, -80.0f);
    EXPECT_EQ(mixer.gain(), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.0f));
    level = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", level));
    EXPECT_EQ(level, 7.0f);
}

TEST(AudioDevice, FallsBackToTheDummyDriverAndVoicesSoundOnChannelsOfTheirOwn) {
    AudioDevice::Close();
    ASSERT_TRUE(AudioDevice::Open("no-such-driver"));
    EXPECT_EQ(AudioDevice::driverName(), "dummy");
    {
        Clips clips;
        AudioMixer mixer;
        mixer.Expose("MasterVolume", 0.0f);
        World world;
        AudioSource& source = world.CreateObject("UI").AddComponent<AudioSource>();
        source.output = &mixer;
        source.clip = clips.hover.get();
        source.Play();
        source.PlayOneShot(clips.click.get());
        const auto& voices = world.GetSubsystem<AudioSystem>().voices();
        ASSERT_EQ(voices.size(), 2u);
        const int hover = voices[0].channel;
        ASSERT_GE(hover, 0);
        ASSERT_GE(voices[1].channel, 0);
        EXPECT_NE(hover, voices[1].channel);
        EXPECT_TRUE(Mix_Playing(hover));
        // Full volume through a mixer at 0 dB leaves headroom; −80 dB silences every channel.
        EXPECT_EQ(Mix_Volume(hover, -1), static_cast<int>(std::lround(MIX_MAX_VOLUME * AudioMixer::DecibelsToGain(AudioSystem::kHeadroomDecibels))));
        mixer.SetFloat("MasterVolume", -80.0f);
        world.Tick(kFrame);
        EXPECT_EQ(Mix_Volume(hover, -1), 0);
        EXPECT_EQ(Mix_Volume(voices[1].channel, -1), 0);

        // Play again: the old hover is halted, so the device sounds the new hover and the click.
        EXPECT_EQ(Mix_Playing(-1), 2);
        source.Play();
        EXPECT_EQ(Mix_Playing(-1), 2);
        EXPECT_EQ(voices.size(), 2u);
        source.Stop();
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
}

// The window clears `headless` after the scene has loaded and made the audio system; the device
// must open all the same. SDL's disk driver writes what the speakers would play to a file.
TEST(AudioDevice, AWorldShownInAWindowSoundsThoughItsAudioWasMadeBeforeTheWindow) {
    AudioDevice::Close();
    const std::string path = ::testing::TempDir() + "riposte-disk-audio.raw";
    std::remove(path.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    {
        Clips clips;
        World world;
        AudioSource& music = world.CreateObject("Music").AddComponent<AudioSource>();
        music.clip = clips.music.get();
        music.loop = true;
        music.Play();  // while the scene loads: headless still
        AudioSource& ui = world.CreateObject("UI").AddComponent<AudioSource>();
        world.Tick(kFrame);
        EXPECT_FALSE(AudioDevice::IsOpen());

        world.headless = false;  // the window is up
        world.Tick(kFrame);
        ASSERT_TRUE(AudioDevice::IsOpen());
        EXPECT_EQ(AudioDevice::driverName(), "disk");
        const auto& voices = world.GetSubsystem<AudioSystem>().voices();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_GE(voices[0].channel, 0);  // the music joined the device
        ui.clip = clips.click.get();
        ui.Play();
        EXPECT_GE(voices.back().channel, 0);
        SDL_Delay(300);  // real time: the disk driver writes as a sound card would play
    }
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");

    // 16-bit stereo at 44100 Hz; the tone peaks at −18 dBFS after the headroom.
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);
    int loud = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        loud += std::abs(s) > 1000;
    }
    EXPECT_GT(loud, 1000) << "of " << bytes.size() / 2 << " samples";
}
