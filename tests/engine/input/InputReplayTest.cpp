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

    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"whole", whole, nullptr},
        {"a newer version", newer + key + end, "bad.replay:1: made in replay format version 2, this build reads version 1"},
        {"no version", "{\"format\":\"riposte-replay\",\"seed\":1}\n" + end, "bad.replay:1: expected the format \"version\""},
        {"cut short at a line end", head + key, "bad.replay: cut short after line 2: the end record is missing"},
        {"cut short inside a line", whole.substr(0, whole.size() - 10),
         "bad.replay:3: not a JSON object (cut short, or not a replay)"},
        {"garbage", "\x7f" "ELF\x02\x01\x01 garbage", "bad.replay:1: not a JSON object (cut short, or not a replay)"},
        {"another JSON file", "{\"type\": \"VoidEvent\"}\n", "bad.replay:1: not a replay (expected {\"format\": \"riposte-replay\""},
        {"empty", "", "bad.replay: empty, expected a replay"},
        {"an empty line", head + "\n" + key + end, "bad.replay:2: an empty line"},
        {"events out of order", head + key + InputRecording::EventLine(2, ev::Key(SDL_SCANCODE_A, false)) + "\n" + end,
         "bad.replay:3: events out of order: frame 2 comes after frame 5"},
        {"an unknown type", head + "{\"frame\":1,\"type\":\"sneeze\"}\n" + end, "bad.replay:2: unknown event type \"sneeze\""},
        {"a missing field", head + "{\"frame\":1,\"type\":\"padadded\"}\n" + end,
         "bad.replay:2: expected \"which\" in a padadded event, it is missing"},
        {"a value out of range", head + "{\"frame\":1,\"type\":\"padaxis\",\"which\":0,\"axis\":0,\"value\":40000}\n" + end,
         "bad.replay:2: expected \"value\" to be an integer of -32768 … 32767, got 40000"},
        {"a negative frame", head + "{\"frame\":-1,\"type\":\"padadded\",\"which\":0}\n" + end,
         "bad.replay:2: expected \"frame\", a whole number of 0 or more"},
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
        if (!c.message) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(error.substr(0, std::string_view(c.message).size()), c.message) << c.what << ": " << error;
    }

    InputRecording out;
    std::string error;
    EXPECT_FALSE(InputRecording::Read("/nonexistent-folder/fight.replay", out, error));
    EXPECT_EQ(error.rfind("/nonexistent-folder/fight.replay: cannot read the replay", 0), 0u) << error;
}
