#include "engine/input/InputReplay.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

using namespace engine;
namespace ev = engine::input_events;

namespace {

constexpr float kFrame = 1.0f / 60;

// A body pushed by the right arrow with a speed drawn from the world seed; space toggles slow
// motion; a finger going down draws a number too. It traces where the body is every frame.
class Mover : public Component {
    RIPOSTE_COMPONENT(Mover)
public:
    void Awake() override {
        body_ = gameObject().GetComponent<Rigidbody2D>();
        random_ = world().MakeRandom("mover");
        input_ = &world().GetSubsystem<InputSystem>();
        input_->onFingerDown.Add(this, &Mover::FingerDown);
        input_->EnableFingerTracking();
    }
    void OnDestroy() override {
        input_->onFingerDown.RemoveAll(this);
        input_->DisableFingerTracking();
    }
    void Update() override {
        const Keyboard& keys = input_->keyboard();
        if (keys.WasPressedThisFrame(SDL_SCANCODE_RIGHT)) {
            const float speed = random_.Range(1.0f, 5.0f);
            body_->SetVelocity({speed, 0.0f});
            RIPOSTE_TRACE("mover.push", "speed", speed);
        }
        if (keys.WasPressedThisFrame(SDL_SCANCODE_SPACE)) Time::SetTimeScale(Time::timeScale() < 1.0f ? 1.0f : 0.25f);
        RIPOSTE_TRACE("mover", "at", body_->position());
    }

private:
    void FingerDown(const Finger& f) { RIPOSTE_TRACE("mover.finger", "at", f.screenPosition, "draw", random_.Next(0, 100)); }

    Rigidbody2D* body_ = nullptr;
    InputSystem* input_ = nullptr;
    Random random_{0};
};

void BuildScene(World& world) {
    world.CreateScene("Test");
    GameObject& o = world.CreateObject("Mover");
    Rigidbody2D& body = o.AddComponent<Rigidbody2D>();
    body.gravityScale = 0.0f;
    o.AddComponent<Mover>();
}

// The inputs of the scripted run, by frame.
const std::multimap<long, SDL_Event>& Script() {
    static const std::multimap<long, SDL_Event> script = {
        {3, ev::Key(SDL_SCANCODE_RIGHT, true)},
        {5, ev::Key(SDL_SCANCODE_RIGHT, false)},
        {10, ev::Key(SDL_SCANCODE_SPACE, true)},
        {10, ev::Key(SDL_SCANCODE_RIGHT, true)},  // two in one frame
        {11, ev::Key(SDL_SCANCODE_SPACE, false)},
        {14, ev::Finger(SDL_FINGERDOWN, 3, {0.3f, 0.7f})},
        {15, ev::Finger(SDL_FINGERUP, 3, {0.3f, 0.7f})},
        {20, ev::Key(SDL_SCANCODE_SPACE, true)},
        {40, ev::Key(SDL_SCANCODE_RIGHT, false)},
        {41, ev::Key(SDL_SCANCODE_RIGHT, true)},
    };
    return script;
}

std::string TempPath(const char* name) { return ::testing::TempDir() + name; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the scripted scene for `frames` frames, recording its inputs to `path`; returns its trace.
std::string RecordRun(uint64_t seed, long frames, const std::string& path) {
    World world(seed);
    BuildScene(world);
    TraceBuffer trace;
    TraceScope scope(&trace);
    InputRecording header;
    header.scene = "mover";
    header.frameSeconds = kFrame;
    InputRecorder recorder(world, path, header);
    EXPECT_TRUE(recorder.ok()) << recorder.error();
    InputSystem& input = world.GetSubsystem<InputSystem>();
    for (long f = 0; f < frames; ++f) {
        auto [from, to] = Script().equal_range(f);
        for (auto it = from; it != to; ++it) input.Inject(it->second);
        world.Tick(kFrame);
    }
    EXPECT_TRUE(recorder.Finish()) << recorder.error();
    EXPECT_EQ(recorder.events(), static_cast<long>(Script().size()));
    return trace.text;
}

// Plays `recording` in a fresh world of `seed`; returns its trace.
std::string ReplayRun(const InputRecording& recording, uint64_t seed) {
    World world(seed);
    BuildScene(world);
    TraceBuffer trace;
    TraceScope scope(&trace);
    world.GetSubsystem<InputReplay>().Play(recording);
    for (long f = 0; f < recording.frames; ++f) world.Tick(recording.frameSeconds);
    EXPECT_TRUE(world.GetSubsystem<InputReplay>().finished());
    return trace.text;
}

}  // namespace

TEST(InputReplay, AReplayOfARecordedRunReproducesItsTraceByteForByte) {
    const std::string path = TempPath("riposte_mover.replay");
    const std::string recorded = RecordRun(11, 60, path);
    ASSERT_NE(recorded.find("\"kind\":\"mover.push\""), std::string::npos);
    ASSERT_NE(recorded.find("\"kind\":\"mover.finger\""), std::string::npos);
    ASSERT_NE(recorded.find("\"kind\":\"timescale\",\"scale\":0.25"), std::string::npos);

    InputRecording recording;
    std::string error;
    ASSERT_TRUE(InputRecording::Read(path, recording, error)) << error;
    EXPECT_EQ(recording.seed, 11u);
    EXPECT_EQ(recording.scene, "mover");
    EXPECT_EQ(recording.frames, 60);
    EXPECT_EQ(recording.frameSeconds, kFrame);
    ASSERT_EQ(recording.events.size(), Script().size());
    EXPECT_EQ(recording.events[3].frame, 10);

    EXPECT_EQ(ReplayRun(recording, recording.seed), recorded);
    // The draws come from the seed: another seed tells apart a replay that matched by chance.
    EXPECT_NE(ReplayRun(recording, recording.seed + 1), recorded);

    // Recording a replay gives the same file again.
    const std::string again = TempPath("riposte_mover_again.replay");
    {
        World world(recording.seed);
        BuildScene(world);
        InputRecorder recorder(world, again, recording);
        world.GetSubsystem<InputReplay>().Play(recording);
        for (long f = 0; f < recording.frames; ++f) world.Tick(recording.frameSeconds);
        ASSERT_TRUE(recorder.Finish()) << recorder.error();
    }
    EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST(InputReplay, EveryRecordedKindOfEventReadsBackAsWritten) {
    SDL_Event wheel = ev::MouseWheel({0.5f, -1.0f});
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1920;
    resize.window.data2 = 1080;
    SDL_Event finger = ev::Finger(SDL_FINGERMOTION, -7, {0.123456789f, 1.0f / 3.0f});
    finger.tfinger.dx = -0.01f;
    const SDL_Event events[] = {
        ev::Key(SDL_SCANCODE_J, true), ev::Key(SDL_SCANCODE_J, false), ev::MouseMotion({10, 20}),
        ev::MouseButton(SDL_BUTTON_LEFT, true, {5, 6}), ev::MouseButton(SDL_BUTTON_RIGHT, false, {5, 6}), wheel,
        ev::Finger(SDL_FINGERDOWN, 1, {0.5f, 0.25f}), finger, ev::Finger(SDL_FINGERUP, 1, {0.5f, 0.25f}),
        ev::GamepadAdded(4), ev::GamepadButton(4, SDL_CONTROLLER_BUTTON_A, true),
        ev::GamepadButton(4, SDL_CONTROLLER_BUTTON_A, false), ev::GamepadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, -1.0f),
        ev::GamepadRemoved(4), resize,
    };
    InputRecording header;
    std::string text = header.HeaderLine() + "\n";
    for (const SDL_Event& e : events) {
        ASSERT_TRUE(InputRecording::Records(e));
        text += InputRecording::EventLine(2, e) + "\n";
    }
    text += InputRecording::EndLine(3) + "\n";

    InputRecording read;
    std::string error;
    ASSERT_TRUE(InputRecording::Parse(text, "all.replay", read, error)) << error;
    ASSERT_EQ(read.events.size(), std::size(events));
    for (size_t i = 0; i < read.events.size(); ++i)
        EXPECT_EQ(InputRecording::EventLine(read.events[i].frame, read.events[i].event), InputRecording::EventLine(2, events[i]));
    EXPECT_EQ(read.events[7].event.tfinger.x, 0.123456789f);
    EXPECT_EQ(read.events[7].event.tfinger.fingerId, -7);
    EXPECT_EQ(read.events[12].event.caxis.value, -32767);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(InputRecording::Records(quit));
}

TEST(InputReplay, ABadReplayFileIsRefusedWithWhereAndWhatWasWrong) {
    InputRecording h;
    h.seed = 3;
    const std::string head = h.HeaderLine() + "\n";
    const std::string key = InputRecording::EventLine(5, ev::Key(SDL_SCANCODE_A, true)) + "\n";
    const std::string end = InputRecording::EndLine(9) + "\n";
    const std::string whole = head + key + end;
    std::string newer = head;
    newer.replace(newer.find("\"version\":1"), 11, "\"version\":2");
    // The header with one member's value replaced by `value`.
    auto header = [&](const char* member, const char* value) {
        nlohmann::json j = nlohmann::json::parse(head);
        j[member] = nlohmann::json::parse(value);
        return j.dump() + "\n";
    };
    const std::string lastEventFrame = std::to_string(static_cast<long>(InputRecording::kMaxRunSeconds / h.frameSeconds) - 1);

    struct Case {
        const char* what;
        std::string text;
        std::string message;  // empty: the file is good
    };
    const Case cases[] = {
        {"whole", whole, ""},
        {"a newer version", newer + key + end, "bad.replay:1: made in replay format version 2, this build reads version 1"},
        {"no version", "{\"format\":\"riposte-replay\",\"seed\":1}\n" + end, "bad.replay:1: expected the format \"version\""},
        {"cut short at a line end", head + key, "bad.replay:2: cut short after this line: the end record is missing"},
        {"cut short inside a line", whole.substr(0, whole.size() - 10),
         "bad.replay:3: not a JSON object (cut short, or not a replay)"},
        {"garbage", "\x7f" "ELF\x02\x01\x01 garbage", "bad.replay:1: not a JSON object (cut short, or not a replay)"},
        {"another JSON file", "{\"type\": \"VoidEvent\"}\n", "bad.replay:1: not a replay (expected {\"format\": \"riposte-replay\""},
        {"empty", "", "bad.replay:1: empty, expected a replay"},
        {"an empty line", head + "\n" + key + end, "bad.replay:2: an empty line"},
        {"events out of order", head + key + InputRecording::EventLine(2, ev::Key(SDL_SCANCODE_A, false)) + "\n" + end,
         "bad.replay:3: events out of order: frame 2 comes after frame 5"},
        {"an unknown type", head + "{\"frame\":1,\"type\":\"sneeze\"}\n" + end, "bad.replay:2: unknown event type \"sneeze\""},
        {"a missing field", head + "{\"frame\":1,\"type\":\"padadded\"}\n" + end,
         "bad.replay:2: expected \"which\" in a padadded event, it is missing"},
        {"a value out of range", head + "{\"frame\":1,\"type\":\"padaxis\",\"which\":0,\"axis\":0,\"value\":40000}\n" + end,
         "bad.replay:2: expected \"value\" to be an integer of -32768 … 32767, got 40000"},
        {"a negative frame", head + "{\"frame\":-1,\"type\":\"padadded\",\"which\":0}\n" + end,
         "bad.replay:2: expected \"frame\" to be a whole number from 0 to "},
        {"a frame of 2^63", head + "{\"frame\":9223372036854775808,\"type\":\"padadded\",\"which\":0}\n" + end,
         "bad.replay:2: expected \"frame\" to be a whole number from 0 to " + lastEventFrame + " (a day of play)"},
        {"the last frame of a day", head + "{\"frame\":" + lastEventFrame + ",\"type\":\"padadded\",\"which\":0}\n" +
             "{\"end\":true,\"frames\":" + std::to_string(std::stol(lastEventFrame) + 1) + "}\n", ""},
        {"10^12 frames", head + "{\"end\":true,\"frames\":1000000000000}\n", "bad.replay:2: expected \"frames\" to be a whole number from 0 to "},
        {"a scancode of 2^31", head + "{\"frame\":1,\"type\":\"keydown\",\"scancode\":2147483648,\"sym\":0,\"mod\":0,\"repeat\":0,\"state\":1}\n" + end,
         "bad.replay:2: expected \"scancode\" to be an integer of 0 … 511, got 2147483648"},
        {"a key state beyond pressed", head + "{\"frame\":1,\"type\":\"keyup\",\"scancode\":4,\"sym\":0,\"mod\":0,\"repeat\":0,\"state\":7}\n" + end,
         "bad.replay:2: expected \"state\" to be an integer of 0 … 1, got 7"},
        {"a pad button SDL does not have", head + "{\"frame\":1,\"type\":\"padbuttondown\",\"which\":0,\"button\":200,\"state\":1}\n" + end,
         "bad.replay:2: expected \"button\" to be an integer of 0 … "},
        {"a finger off the screen", head + "{\"frame\":1,\"type\":\"fingerdown\",\"touchId\":0,\"fingerId\":0,\"x\":1.5,\"y\":0,\"dx\":0,\"dy\":0,\"pressure\":1}\n" + end,
         "bad.replay:2: expected \"x\" to be a number of 0 … 1, got 1.5"},
        {"a wheel beyond a float", head + "{\"frame\":1,\"type\":\"mousewheel\",\"which\":0,\"x\":0,\"y\":0,\"direction\":0,\"preciseX\":1e300,\"preciseY\":0}\n" + end,
         "bad.replay:2: expected \"preciseX\" to be a number of "},
        {"a number beyond a double", head + "{\"frame\":1,\"type\":\"padadded\",\"which\":1e400}\n" + end,
         "bad.replay:2: not a JSON object"},
        {"an unknown header member", header("speed", "2") + end, "bad.replay:1: unknown members in the header"},
        {"a frame length of 0", header("frameSeconds", "0") + end, "bad.replay:1: expected \"frameSeconds\" from 0.001 to 1"},
        {"a frame length of an hour", header("frameSeconds", "3600") + end, "bad.replay:1: expected \"frameSeconds\" from 0.001 to 1"},
        {"a frame length as text", header("frameSeconds", "\"fast\"") + end, "bad.replay:1: expected \"frameSeconds\" from 0.001 to 1"},
        {"a scene that is a path", header("scene", "\"../../etc/passwd\"") + end, "bad.replay:1: expected \"scene\" to be a scene's name"},
        {"an extra member", head + "{\"frame\":1,\"type\":\"padadded\",\"which\":0,\"when\":3}\n" + end,
         "bad.replay:2: unknown members in a padadded event"},
        {"an end before the last event", head + key + InputRecording::EndLine(5) + "\n",
         "bad.replay:3: the run ends after 5 frames, before its last event (frame 5)"},
        {"more after the end", whole + key, "bad.replay:4: more after the end record"},
    };
    for (const Case& c : cases) {
        InputRecording out;
        std::string error;
        const bool ok = InputRecording::Parse(c.text, "bad.replay", out, error);
        if (c.message.empty()) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.what << ": " << error;
    }

}

// What stands at a replay's path is read only when it is a regular file within the size cap: a
// folder, a device that never ends or a FIFO without a writer is refused at once.
TEST(InputReplay, OnlyARegularFileOfBoundedSizeIsRead) {
    const std::string fifo = TempPath("riposte_fifo.replay");
    const std::string huge = TempPath("riposte_huge.replay");
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    { std::ofstream(huge, std::ios::binary).put('{'); }
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(InputRecording::kMaxFileBytes) + 1), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"/nonexistent-folder/fight.replay", "/nonexistent-folder/fight.replay: cannot read the replay: No such file"},
        {::testing::TempDir(), ::testing::TempDir() + ": cannot read the replay: a folder, not a file"},
        {"/dev/zero", "/dev/zero: cannot read the replay: not a regular file"},
        {fifo, fifo + ": cannot read the replay: not a regular file"},
        {huge, huge + ": cannot read the replay: 67108865 bytes, more than the 67108864 this file may hold"},
    };
    for (const Case& c : cases) {
        InputRecording out;
        std::string error;
        EXPECT_FALSE(InputRecording::Read(c.path, out, error)) << c.path;
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    }
    std::remove(fifo.c_str());
    std::remove(huge.c_str());
}
