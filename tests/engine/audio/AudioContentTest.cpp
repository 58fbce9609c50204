#include "engine/assets/Assets.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {
std::string Joined(const std::vector<LoadError>& errors) {
    std::string s;
    for (const auto& e : errors) s += e.ToString() + "\n";
    return s;
}
}  // namespace

// A headless world renders no sound: a clip knows its length from its definition, renders when
// its samples are first asked for, and every world shares that one render.
TEST(AudioContent, SoundsRenderOnceWhenFirstNeededAndWorldsShareTheRender) {
    World first, second;
    const AudioClip* a = first.GetSubsystem<Assets>().Load<AudioClip>("audio/wk_parry.json");
    const AudioClip* b = second.GetSubsystem<Assets>().Load<AudioClip>("audio/wk_parry.json");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->rendered());
    const float length = a->length();
    EXPECT_GT(length, 0.05f);
    EXPECT_EQ(a->pcm().samples.size(), a->frames());
    EXPECT_TRUE(a->rendered());
    EXPECT_EQ(a->length(), length);
    EXPECT_FALSE(b->rendered());
    EXPECT_EQ(&b->pcm(), &a->pcm());
}

// Every sound the game names, synthesised from its definition: it loads, it is pleasant to hear
// at the level the mix expects (no clipping, some body), and it starts and ends in silence.
TEST(AudioContent, EverySoundLoadsWithinLevelsAndStartsAndEndsQuietly) {
    World world;
    Assets& assets = world.GetSubsystem<Assets>();
    const char* names[] = {
        "multi_attack", "wk_voice_attack", "wk_parry", "wk_perfect_dodge", "wk_appel", "wk_jumpup", "wk_jumpdown",
        "wk_fashu_tttb_success", "wk_voice_hurt", "wk_behit1", "wk_die", "wk_dodge", "wk_behit2", "wk_fashu_tttb",
        "wk_fashu_dss_hit", "wk_fashu_dss_continue", "wk_fashu_dss_break", "prepare", "bgm", "baizhen", "battle_win",
        "comfirm", "choose", "click"};
    for (const char* name : names) {
        std::vector<LoadError> errors;
        const AudioClip* clip = assets.Load<AudioClip>(std::string("audio/") + name + ".json", errors);
        ASSERT_NE(clip, nullptr) << Joined(errors);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.05f) << name;
        EXPECT_LT(clip->Peak(), 0.8f) << name;    // at most about −2 dBFS
        EXPECT_GT(clip->Rms(), 0.02f) << name;    // not too faint to hear (−34 dBFS)
        // The music loops: notes ringing over its end sound on at its start instead.
        if (std::string(name) == "bgm") continue;
        EXPECT_LT(std::abs(clip->pcm().samples.front()), 300) << name;
        EXPECT_LT(std::abs(clip->pcm().samples.back()), 300) << name;
    }
    // The countdown's beeps line up with its pictures: 3 appears at 0.3 s, the fight at 3.3 s.
    const AudioClip* prepare = assets.Load<AudioClip>("audio/prepare.json");
    ASSERT_NE(prepare, nullptr);
    EXPECT_NEAR(prepare->length(), 4.0f, 1e-3f);

    std::vector<LoadError> errors;
    AudioMixer* mixer = assets.Load<AudioMixer>("audio/mixer.json", errors);
    ASSERT_NE(mixer, nullptr) << Joined(errors);
    float level = -1.0f;
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", level));
    EXPECT_EQ(level, 0.0f);
}

// Mistakes in a definition are all reported, each with its place in the file.
TEST(AudioContent, DefinitionFaultsAreReportedWithTheirPaths) {
    World world;
    Assets& assets = world.GetSubsystem<Assets>();
    assets.SetContentRoot(std::filesystem::path(RIPOSTE_TEST_FIXTURES) / "audio");
    struct Case {
        const char* file;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"bad_sound.json",
         {"bad_sound.json: /sound/peak: expected a number from -60 to 0, got 3",
          "bad_sound.json: /sound/layers/0/wave: expected one of sine, triangle, saw, square, noise, got \"sawtooth\"",
          "bad_sound.json: /sound/layers/0/envelope/atack: unknown member; expected one of: attack, decay, sustain, release",
          "bad_sound.json: /sound/layers/1/frequency: expected a note name such as \"A4\", \"C#3\" or \"Eb2\", got \"H2\"",
          "bad_sound.json: /sound: the sound has no \"length\", so layer 0 needs one"}},
        {"bad_music.json",
         {"bad_music.json: /music/tracks/0/pattern: step 1: \"-\" holds a note, but no note comes before it",
          "bad_music.json: /music/tracks/1/instrument: expected the name of one of this music's instruments, got \"piano\""}},
        {"uneven_music.json", {"uneven_music.json: /music/tracks/1: the pattern has 3 steps, which does not divide the loop's 8"}},
        {"two_kinds.json", {"two_kinds.json: expected exactly one of \"sound\", \"music\" or \"wav\""}},
        {"missing_wav.json", {"missing_wav.json: /wav: cannot read nowhere.wav: cannot open the file"}},
    };
    for (const Case& c : cases) {
        std::vector<LoadError> errors;
        EXPECT_EQ(assets.Load<AudioClip>(c.file, errors), nullptr) << c.file;
        std::vector<std::string> got;
        for (const auto& e : errors) got.push_back(e.ToString());
        std::vector<std::string> expected = c.expected;
        expected.push_back(std::string(c.file) + ": asset:" + c.file + " did not load");  // the store's own line
        EXPECT_EQ(got, expected) << c.file;
    }
}

// A WAV file named by a definition loads at the game's rate, whatever its own format.
TEST(AudioContent, WavFilesConvertToTheGameRate) {
    World world;
    Assets& assets = world.GetSubsystem<Assets>();
    assets.SetContentRoot(std::filesystem::path(RIPOSTE_TEST_FIXTURES) / "audio");
    Pcm16 pcm;  // 0.5 s of stereo at 22050 Hz
    pcm.sampleRate = 22050;
    pcm.channels = 2;
    for (int i = 0; i < 11025; ++i) {
        const auto v = static_cast<int16_t>(10000.0 * std::sin(0.1 * i));
        pcm.samples.push_back(v);
        pcm.samples.push_back(static_cast<int16_t>(-v));
    }
    const std::vector<uint8_t> bytes = EncodeWav(pcm);
    Pcm16 back;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes.data(), bytes.size(), 44100, back, error)) << error;
    EXPECT_EQ(back.channels, 2);
    EXPECT_NEAR(static_cast<double>(back.samples.size()) / 2 / 44100, 0.5, 0.01);

    std::vector<LoadError> errors;
    const AudioClip* clip = assets.Load<AudioClip>("tone.json", errors);
    ASSERT_NE(clip, nullptr) << Joined(errors);
    EXPECT_EQ(clip->pcm().sampleRate, 44100);
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
    EXPECT_GT(clip->Peak(), 0.2f);
}

// A scene sets a source's clip, mixer, volume and looping by name.
TEST(AudioContent, SourceFieldsComeFromScenes) {
    World world;
    Assets& assets = world.GetSubsystem<Assets>();
    AudioSource& source = world.CreateObject("BGM").AddComponent<AudioSource>();
    std::vector<LoadError> errors;
    LoadContext ctx("scenes/battle.json", errors);
    ctx.world = &world;
    ctx.assets = &assets;
    const auto fields = nlohmann::json::parse(
        R"({ "clip": "asset:audio/bgm.json", "output": "asset:audio/mixer.json", "volume": 0.5, "loop": true })");
    ASSERT_TRUE(reflect::ReadFields(source, fields, ctx)) << Joined(errors);
    EXPECT_EQ(source.clip, assets.Load<AudioClip>("audio/bgm.json"));
    EXPECT_EQ(source.output, assets.Load<AudioMixer>("audio/mixer.json"));
    EXPECT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.loop);
}
