/*
 * Records a scripted run to a file, plays it back in a fresh world and compares the traces of the
 * two as text. The scene is one body whose motion depends on key presses, seeded random draws,
 * slow motion and uneven frame lengths, so a lost or misplaced input changes the trace. RecordRun
 * injects the script and ticks the world under a recorder; ReplayRun plays the parsed recording
 * for the same number of ticks. Further tests skip the scene and hand the parser built-up text or
 * awkward paths, checking the events read back or the start of the error message.
 */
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

// The nominal frame length, written to the recording's header; the scripted run itself ticks with
// lengths that vary around it.
constexpr float kFrame = 1.0f / 60;

// A body pushed by the right arrow with a speed drawn from the world seed; space toggles slow
// motion; a finger going down draws a number too. It traces where the body is every frame.
class Mover : public Component {
    RIPOSTE_COMPONENT(Mover)
public:
    // The body must already be on the object when this runs, which is why BuildScene adds it
    // before the Mover.
    void Awake() override {
        body_ = gameObject().GetComponent<Rigidbody2D>();
        // The generator comes from the world, so two worlds with the same seed draw the same
        // numbers here.
        random_ = world().MakeRandom("mover");
        input_ = &world().GetSubsystem<InputSystem>();
        input_->onFingerDown.Add(this, &Mover::FingerDown);
        input_->EnableFingerTracking();
    }
    // The handler is bound to this object and has to go with it. Disabling the finger tracking
    // pairs with the enabling in Awake.
    void OnDestroy() override {
        input_->onFingerDown.RemoveAll(this);
        input_->DisableFingerTracking();
    }
    void Update() override {
        const Keyboard& keys = input_->keyboard();
        // The push happens on the press and not while the key is held, so the script's presses in
        // frames 3, 10 and 41 give three draws.
        if (keys.WasPressedThisFrame(SDL_SCANCODE_RIGHT)) {
            const float speed = random_.Range(1.0f, 5.0f);
            body_->SetVelocity({speed, 0.0f});
            RIPOSTE_TRACE("mover.push", "speed", speed);
        }
        // Each press flips the scale: the script's press in frame 10 sets 0.25 and the one in
        // frame 20 brings back 1.
        if (keys.WasPressedThisFrame(SDL_SCANCODE_SPACE)) Time::SetTimeScale(Time::timeScale() < 1.0f ? 1.0f : 0.25f);
        // Tracing the position in every frame makes a wrong push or frame length visible, and
        // gives TraceBefore a line to cut at in each frame.
        RIPOSTE_TRACE("mover", "at", body_->position());
    }

private:
    // This draws from the same generator as the pushes. The finger in frame 14 falls between the
    // pushes of frames 10 and 41, so losing it would shift the last push's speed as well.
    void FingerDown(const Finger& f) { RIPOSTE_TRACE("mover.finger", "at", f.screenPosition, "draw", random_.Next(0, 100)); }

    Rigidbody2D* body_ = nullptr;
    InputSystem* input_ = nullptr;
    // The seed 0 only fills the member until Awake puts the world's generator in its place.
    Random random_{0};
};

// Recording and replay both build their world here, so they start from the same scene.
void BuildScene(World& world) {
    world.CreateScene("Test");
    GameObject& o = world.CreateObject("Mover");
    Rigidbody2D& body = o.AddComponent<Rigidbody2D>();
    // Without gravity, the pushes alone set the body moving.
    body.gravityScale = 0.0f;
    o.AddComponent<Mover>();
}

// The inputs of the scripted run, by frame.
const std::multimap<long, SDL_Event>& Script() {
    // A multimap keeps entries with equal keys in the order they were inserted, so frame 10 gets
    // Space and then Right on every run.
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

// Binary mode keeps the bytes as they are on disk, which the byte comparison and the cutting at
// each size depend on.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real length of frame `f` of the scripted run: it varies as a window's frames do.
float FrameLength(long f) { return kFrame * (0.5f + static_cast<float>(f % 7) / 4.0f); }

// Runs the scripted scene for `frames` frames, recording its inputs to `path`; returns its trace.
std::string RecordRun(uint64_t seed, long frames, const std::string& path) {
    // The trace scope opens after the scene is built, as it does in ReplayRun, so both traces
    // begin at the same point.
    World world(seed);
    BuildScene(world);
    TraceBuffer trace;
    TraceScope scope(&trace);
    InputRecording header;
    // The seed is not filled in here; the recorder has to supply the world's own, which the test
    // checks after reading the file.
    header.scene = "mover";
    header.frameSeconds = kFrame;
    // The recorder is made before the first tick, so that frame 0 is in the file.
    InputRecorder recorder(world, path, header);
    EXPECT_TRUE(recorder.ok()) << recorder.error();
    InputSystem& input = world.GetSubsystem<InputSystem>();
    for (long f = 0; f < frames; ++f) {
        auto [from, to] = Script().equal_range(f);
        // Events injected ahead of the tick belong to the frame that this tick runs.
        for (auto it = from; it != to; ++it) input.Inject(it->second);
        // The length runs from half of kFrame in frame 0 to twice kFrame in frame 6 and then
        // starts over, so a replay at a fixed step would not match.
        world.Tick(FrameLength(f));
    }
    EXPECT_TRUE(recorder.Finish()) << recorder.error();
    // The count holds only when the run reaches the script's last event in frame 41, so frames
    // must be at least 42. The callers use 60 and 45.
    EXPECT_EQ(recorder.events(), static_cast<long>(Script().size()));
    return trace.text;
}

// Plays `recording` in a fresh world of `seed`; returns its trace.
std::string ReplayRun(const InputRecording& recording, uint64_t seed) {
    // The seed is a separate argument so that a test can play a recording in a world it was not
    // made in.
    World world(seed);
    BuildScene(world);
    TraceBuffer trace;
    TraceScope scope(&trace);
    world.GetSubsystem<InputReplay>().Play(recording);
    // The ticks use the recorded lengths, and after exactly this many of them the replay must
    // report that it is finished.
    for (long f = 0; f < recording.frames; ++f) world.Tick(recording.FrameSeconds(f));
    EXPECT_TRUE(world.GetSubsystem<InputReplay>().finished());
    return trace.text;
}

// The trace lines of frames before `frames`.
std::string TraceBefore(const std::string& trace, long frames) {
    // The comma after the number keeps frame 4 from matching frame 40. When frames equals the
    // length of the run, no such line exists and the whole trace is returned.
    const std::string cut = "{\"frame\":" + std::to_string(frames) + ",";
    const size_t at = trace.find(cut);
    return at == std::string::npos ? trace : trace.substr(0, at);
}

}  // namespace

TEST(InputReplay, AReplayOfARecordedRunReproducesItsTraceByteForByte) {
    const std::string path = TempPath("riposte_mover.replay");
    const std::string recorded = RecordRun(11, 60, path);
    // These three checks make sure the run really had a push, a finger and slow motion; without
    // them, two traces lacking all three could match and prove little.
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
    EXPECT_FALSE(recording.cutShort);
    // The size is asserted first because the loop below reads 60 entries.
    ASSERT_EQ(recording.frameLengths.size(), 60u);
    // The comparison is exact, so a length must come through its text form without losing a bit.
    for (long f = 0; f < 60; ++f) EXPECT_EQ(recording.FrameSeconds(f), FrameLength(f)) << f;
    ASSERT_EQ(recording.events.size(), Script().size());
    // The script's events fall in frames 3, 5, 10 and 10, so index 3 is the second event of the
    // shared frame.
    EXPECT_EQ(recording.events[3].frame, 10);

    // The trace holds draws, positions and time scales, so equal text means that the replay took
    // the same course.
    EXPECT_EQ(ReplayRun(recording, recording.seed), recorded);
    // The draws come from the seed: another seed tells apart a replay that matched by chance.
    EXPECT_NE(ReplayRun(recording, recording.seed + 1), recorded);

    // Recording a replay gives the same file again.
    const std::string again = TempPath("riposte_mover_again.replay");
    {
        World world(recording.seed);
        BuildScene(world);
        // The recording just read serves as the header, and the recorder must pick up replayed
        // inputs just as it does live ones.
        InputRecorder recorder(world, again, recording);
        world.GetSubsystem<InputReplay>().Play(recording);
        for (long f = 0; f < recording.frames; ++f) world.Tick(recording.FrameSeconds(f));
        ASSERT_TRUE(recorder.Finish()) << recorder.error();
    }
    EXPECT_EQ(ReadAll(again), ReadAll(path));
}

// A run killed part way leaves a file cut anywhere: each cut is refused, or reads as the run up
// to its last whole frame, and plays as the run did up to there.
TEST(InputReplay, AReplayCutAtAnyByteIsRefusedOrPlaysUpToItsLastWholeFrame) {
    const std::string path = TempPath("riposte_mover_cut.replay");
    const std::string recorded = RecordRun(5, 45, path);
    const std::string text = ReadAll(path);
    InputRecording whole;
    std::string error;
    ASSERT_TRUE(InputRecording::Parse(text, "whole.replay", whole, error)) << error;
    // The highest frame count replayed so far.
    long played = 0;
    // The sizes stop one short of the whole text, so the longest cut lacks only the final line
    // end.
    for (size_t size = 0; size < text.size(); ++size) {
        InputRecording cut;
        // A refusal is a valid result for a cut, so the loop goes on to the next size; the checks
        // below are for cuts that parse.
        if (!InputRecording::Parse(std::string_view(text).substr(0, size), "cut.replay", cut, error)) continue;
        ASSERT_TRUE(cut.cutShort || size == text.size() - 1) << size;  // the last line end alone may go
        ASSERT_GE(cut.frames, 1) << size;
        ASSERT_LE(cut.frames, whole.frames) << size;
        // The frames that are left must have the lengths of the run's first frames, with none
        // altered.
        ASSERT_EQ(cut.frameLengths, std::vector<float>(whole.frameLengths.begin(), whole.frameLengths.begin() + cut.frames));
        // Counts the events of the frames that the cut still closes. Events already written for a
        // frame whose record was lost must be dropped with it.
        size_t events = 0;
        while (events < whole.events.size() && whole.events[events].frame < cut.frames) ++events;
        ASSERT_EQ(cut.events.size(), events) << size;
        // Playing every cut would take long: one in each frame's worth of bytes.
        if (cut.frames > played) {
            // The frame count grows as the cuts get longer, so each new count is replayed once, at
            // the first size that reaches it.
            played = cut.frames;
            EXPECT_EQ(ReplayRun(cut, cut.seed), TraceBefore(recorded, cut.frames)) << size;
        }
    }
    // A cut that loses just the end record still closes all 45 frames, so the replays must have
    // got as far as the full run.
    EXPECT_EQ(played, whole.frames);
}

TEST(InputReplay, EveryRecordedKindOfEventReadsBackAsWritten) {
    SDL_Event wheel = ev::MouseWheel({0.5f, -1.0f});
    // The event is zeroed first, so the fields not set below have a known value when it is written
    // and compared.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1920;
    resize.window.data2 = 1080;
    // A negative finger id and fractions with no short decimal form test the sign and the
    // precision of what is written.
    SDL_Event finger = ev::Finger(SDL_FINGERMOTION, -7, {0.123456789f, 1.0f / 3.0f});
    finger.tfinger.dx = -0.01f;
    // The order counts: the checks below pick out index 7, the finger motion, and index 12, the
    // stick axis.
    const SDL_Event events[] = {
        ev::Key(SDL_SCANCODE_J, true), ev::Key(SDL_SCANCODE_J, false), ev::MouseMotion({10, 20}),
        ev::MouseButton(SDL_BUTTON_LEFT, true, {5, 6}), ev::MouseButton(SDL_BUTTON_RIGHT, false, {5, 6}), wheel,
        ev::Finger(SDL_FINGERDOWN, 1, {0.5f, 0.25f}), finger, ev::Finger(SDL_FINGERUP, 1, {0.5f, 0.25f}),
        ev::GamepadAdded(4), ev::GamepadButton(4, SDL_CONTROLLER_BUTTON_A, true),
        ev::GamepadButton(4, SDL_CONTROLLER_BUTTON_A, false), ev::GamepadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, -1.0f),
        ev::GamepadRemoved(4), resize,
    };
    InputRecording header;
    header.content = "0a";
    // A bot's profile is accepted only together with autoplay, so both are set.
    header.autoplay = true;
    header.bot = "casual";
    // A tick record closes its frame, and the events of a frame stand before that record. Frames 0
    // and 1 are closed empty here, so the events that follow belong to frame 2.
    std::string text = header.HeaderLine() + "\n" + header.TickLine(0, kFrame) + "\n" + header.TickLine(1, kFrame) + "\n";
    for (const SDL_Event& e : events) {
        ASSERT_TRUE(InputRecording::Records(e));
        text += InputRecording::EventLine(2, e) + "\n";
    }
    // The last frame gets a length unlike the others, to show that each keeps its own. Frames 0 to
    // 2 are closed, so the end record counts 3.
    text += header.TickLine(2, 0.25f) + "\n" + InputRecording::EndLine(3) + "\n";

    InputRecording read;
    std::string error;
    ASSERT_TRUE(InputRecording::Parse(text, "all.replay", read, error)) << error;
    EXPECT_EQ(read.bot, "casual");
    ASSERT_EQ(read.events.size(), std::size(events));
    // SDL_Event is a union without a comparison, so the events are compared by the lines they are
    // written as.
    for (size_t i = 0; i < read.events.size(); ++i)
        EXPECT_EQ(InputRecording::EventLine(read.events[i].frame, read.events[i].event), InputRecording::EventLine(2, events[i]));
    EXPECT_EQ(read.events[7].event.tfinger.x, 0.123456789f);
    EXPECT_EQ(read.events[7].event.tfinger.fingerId, -7);
    // A full push to the left is scaled by 32767, so -1 gives -32767 and not the lowest 16-bit
    // value.
    EXPECT_EQ(read.events[12].event.caxis.value, -32767);
    EXPECT_EQ(read.frameLengths, (std::vector<float>{kFrame, kFrame, 0.25f}));

    // Quitting is not an input of the run, so the recording must not take it.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(InputRecording::Records(quit));
}

TEST(InputReplay, ABadReplayFileIsRefusedWithWhereAndWhatWasWrong) {
    InputRecording h;
    h.seed = 3;
    h.content = "0123456789abcdef";
    const std::string head = h.HeaderLine() + "\n";
    // The frame records from `from` up to `to`.
    auto ticks = [&](long from, long to) {
        // The range leaves out its end, so ticks(0, 5) closes frames 0 to 4.
        std::string out;
        for (long f = from; f < to; ++f) out += h.TickLine(f, kFrame) + "\n";
        return out;
    };
    const std::string key = InputRecording::EventLine(5, ev::Key(SDL_SCANCODE_A, true)) + "\n";
    const std::string end = InputRecording::EndLine(9) + "\n";
    const std::string before = head + ticks(0, 5), after = ticks(5, 9);
    const std::string whole = before + key + after + end;
    // The header with one member's value replaced by `value` (JSON; "null": the member taken out).
    auto header = [&](const char* member, const char* value, const std::string& base = "") {
        // An empty base means the plain header. Passing one call's result as the base of the next
        // changes several members in turn, as the version 1 header does.
        nlohmann::json j = nlohmann::json::parse(base.empty() ? head : base);
        if (std::string(value) == "null") j.erase(member);
        else j[member] = nlohmann::json::parse(value);
        return j.dump() + "\n";
    };
    // Version 1: no frame records, content or screen; every frame lasts frameSeconds.
    const std::string v1 = header("screen", "null", header("content", "null", header("version", "1")));
    const std::string v1key = InputRecording::EventLine(5, ev::Key(SDL_SCANCODE_A, true)) + "\n";
    // A bot's header: autoplay and its profile.
    auto bot = [&](const char* autoplay, const char* profile) {
        // ordered_json keeps the members in the order they were read, where plain json would sort
        // them by name.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(head);
        j["autoplay"] = nlohmann::json::parse(autoplay);
        j["bot"] = nlohmann::json::parse(profile);
        return j.dump() + "\n";
    };
    // Frames count from 0, so the last one allowed is one less than the number that fit in the
    // longest run. The table accepts an event in that frame, closed by an end record that counts
    // one more.
    const std::string lastEventFrame = std::to_string(static_cast<long>(InputRecording::kMaxRunSeconds / h.frameSeconds) - 1);

    // The message is the start of the expected error, so a case can leave out the tail of a long
    // one.
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // empty: the file is good
    };
    // The cases keep the rest of the file valid as far as they can, so that the error named is the
    // first one met. In the garbage case the string is split after \x7f because a hex escape takes
    // in every hex digit that follows, and the E of ELF is one.
    const Case cases[] = {
        {"whole", whole, ""},
        {"version 1, whole", v1 + v1key + end, ""},
        {"a newer version", header("version", "3") + end, "bad.replay:1: made in replay format version 3, this build reads versions 1 to 2"},
        {"no version", "{\"format\":\"riposte-replay\",\"seed\":1}\n" + end, "bad.replay:1: expected the format \"version\""},
        {"version 1 cut short at a line end", v1 + v1key, "bad.replay:2: cut short after this line: the end record is missing"},
        {"version 1 cut short inside a line", (v1 + v1key + end).substr(0, (v1 + v1key + end).size() - 10),
         "bad.replay:3: not a JSON object (cut short, or not a replay)"},
        {"cut short before its first frame", head + InputRecording::EventLine(0, ev::Key(SDL_SCANCODE_A, true)),
         "bad.replay:2: cut short before its first frame ended"},
        {"only the header", head, "bad.replay:1: cut short after this line"},
        {"garbage", "\x7f" "ELF\x02\x01\x01 garbage", "bad.replay:1: not a JSON object (cut short, or not a replay)"},
        {"garbage inside", before + "@@@\n" + key + after + end, "bad.replay:7: not a JSON object (cut short, or not a replay)"},
        {"another JSON file", "{\"type\": \"VoidEvent\"}\n", "bad.replay:1: not a replay (expected {\"format\": \"riposte-replay\""},
        {"empty", "", "bad.replay:1: empty, expected a replay"},
        {"an empty line", head + "\n" + key + end, "bad.replay:2: an empty line"},
        {"events out of order", v1 + v1key + InputRecording::EventLine(2, ev::Key(SDL_SCANCODE_A, false)) + "\n" + end,
         "bad.replay:3: events out of order: frame 2 comes after frame 5"},
        {"an event outside its frame", head + key + after + end, "bad.replay:2: an event of frame 5 among the events of frame 0"},
        {"a frame record out of turn", head + ticks(1, 3) + end, "bad.replay:2: expected the record of frame 0, got frame 1"},
        {"a frame of two seconds", head + "{\"tick\":0,\"seconds\":2}\n" + end, "bad.replay:2: expected \"seconds\" to be a number of 0 … 1"},
        {"a frame record with more", head + "{\"tick\":0,\"at\":2}\n" + end, "bad.replay:2: unknown members in a frame record"},
        {"an end counting other frames", before + key + after + InputRecording::EndLine(12) + "\n",
         "bad.replay:12: the end record counts 12 frames, the file closes 9"},
        {"an unknown type", before + "{\"frame\":5,\"type\":\"sneeze\"}\n" + after + end, "bad.replay:7: unknown event type \"sneeze\""},
        {"a missing field", before + "{\"frame\":5,\"type\":\"padadded\"}\n" + after + end,
         "bad.replay:7: expected \"which\" in a padadded event, it is missing"},
        {"a value out of range", before + "{\"frame\":5,\"type\":\"padaxis\",\"which\":0,\"axis\":0,\"value\":40000}\n" + after + end,
         "bad.replay:7: expected \"value\" to be an integer of -32768 … 32767, got 40000"},
        {"a negative frame", v1 + "{\"frame\":-1,\"type\":\"padadded\",\"which\":0}\n" + end,
         "bad.replay:2: expected \"frame\" to be a whole number from 0 to "},
        {"a frame of 2^63", v1 + "{\"frame\":9223372036854775808,\"type\":\"padadded\",\"which\":0}\n" + end,
         "bad.replay:2: expected \"frame\" to be a whole number from 0 to " + lastEventFrame + " (a day of play)"},
        {"the last frame of a day", v1 + "{\"frame\":" + lastEventFrame + ",\"type\":\"padadded\",\"which\":0}\n" +
             "{\"end\":true,\"frames\":" + std::to_string(std::stol(lastEventFrame) + 1) + "}\n", ""},
        {"10^12 frames", v1 + "{\"end\":true,\"frames\":1000000000000}\n", "bad.replay:2: expected \"frames\" to be a whole number from 0 to "},
        {"a scancode of 2^31", before + "{\"frame\":5,\"type\":\"keydown\",\"scancode\":2147483648,\"sym\":0,\"mod\":0,\"repeat\":0,\"state\":1}\n" + after + end,
         "bad.replay:7: expected \"scancode\" to be an integer of 0 … 511, got 2147483648"},
        {"a key state beyond pressed", before + "{\"frame\":5,\"type\":\"keyup\",\"scancode\":4,\"sym\":0,\"mod\":0,\"repeat\":0,\"state\":7}\n" + after + end,
         "bad.replay:7: expected \"state\" to be an integer of 0 … 1, got 7"},
        {"a pad button SDL does not have", before + "{\"frame\":5,\"type\":\"padbuttondown\",\"which\":0,\"button\":200,\"state\":1}\n" + after + end,
         "bad.replay:7: expected \"button\" to be an integer of 0 … "},
        {"a finger off the screen", before + "{\"frame\":5,\"type\":\"fingerdown\",\"touchId\":0,\"fingerId\":0,\"x\":1.5,\"y\":0,\"dx\":0,\"dy\":0,\"pressure\":1}\n" + after + end,
         "bad.replay:7: expected \"x\" to be a number of 0 … 1, got 1.5"},
        {"a wheel beyond a float", before + "{\"frame\":5,\"type\":\"mousewheel\",\"which\":0,\"x\":0,\"y\":0,\"direction\":0,\"preciseX\":1e300,\"preciseY\":0}\n" + after + end,
         "bad.replay:7: expected \"preciseX\" to be a number of "},
        {"a number beyond a double", before + "{\"frame\":5,\"type\":\"padadded\",\"which\":1e400}\n" + after + end,
         "bad.replay:7: not a JSON object"},
        {"an unknown header member", header("speed", "2") + end, "bad.replay:1: unknown members in the header"},
        {"a version 1 header with a digest", header("version", "1") + end, "bad.replay:1: unknown members in the header"},
        {"no content digest", header("content", "null") + end, "bad.replay:1: expected \"content\" to be the content's digest"},
        {"a digest that is not hex", header("content", "\"../etc\"") + end, "bad.replay:1: expected \"content\" to be the content's digest"},
        {"a screen of no width", header("screen", "[0,720]") + end, "bad.replay:1: expected \"screen\" to be [width, height], each 1 to 16384"},
        {"a screen of three sides", header("screen", "[1,2,3]") + end, "bad.replay:1: expected \"screen\" to be [width, height]"},
        {"the desktop host", header("host", "\"desktop\"") + ticks(0, 9) + end, ""},
        {"another host", header("host", "\"phone\"") + end, "bad.replay:1: expected \"host\" to be \"desktop\" (or no host)"},
        {"the player's controls", header("controls", R"([{"action":"PlayerInput/Jump","part":"","binding":"<Keyboard>/w","device":"keyboard","control":"<Keyboard>/k"}])") + ticks(0, 9) + end, ""},
        {"a control of another device", header("controls", R"([{"action":"PlayerInput/Jump","part":"","binding":"<Keyboard>/w","device":"gamepad","control":"<Keyboard>/k"}])") + end,
         "bad.replay:1: expected \"controls\" to be a list of at most 256 overrides"},
        {"a control that is no control", header("controls", R"([{"action":"PlayerInput/Jump","part":"","binding":"<Keyboard>/w","device":"keyboard","control":"/etc/passwd"}])") + end,
         "bad.replay:1: expected \"controls\" to be a list"},
        {"a setting that is not a number", header("settings", R"({"touchSize":"big"})") + end, "bad.replay:1: expected \"touchSize\" to be a number"},
        {"a frame length of 0", header("frameSeconds", "0") + end, "bad.replay:1: expected \"frameSeconds\" from 0.001 to 1"},
        {"a frame length of an hour", header("frameSeconds", "3600") + end, "bad.replay:1: expected \"frameSeconds\" from 0.001 to 1"},
        {"a frame length as text", header("frameSeconds", "\"fast\"") + end, "bad.replay:1: expected \"frameSeconds\" from 0.001 to 1"},
        {"a scene that is a path", header("scene", "\"../../etc/passwd\"") + end, "bad.replay:1: expected \"scene\" to be a scene's name"},
        {"a bot's run with its profile", bot("true", "\"casual\"") + ticks(0, 9) + end, ""},
        {"a profile without the bot", bot("false", "\"casual\"") + ticks(0, 9) + end, "bad.replay:1: expected \"bot\" to be a bot profile's name"},
        {"a profile that is a path", bot("true", "\"../casual\"") + ticks(0, 9) + end, "bad.replay:1: expected \"bot\" to be a bot profile's name"},
        {"a profile as a number", bot("true", "3") + ticks(0, 9) + end, "bad.replay:1: expected \"bot\" to be a bot profile's name"},
        {"an extra member", before + "{\"frame\":5,\"type\":\"padadded\",\"which\":0,\"when\":3}\n" + after + end,
         "bad.replay:7: unknown members in a padadded event"},
        {"an end before the last event", v1 + v1key + InputRecording::EndLine(5) + "\n",
         "bad.replay:3: the run ends after 5 frames, before its last event (frame 5)"},
        {"more after the end", whole + key, "bad.replay:13: more after the end record"},
    };
    // Each case gets a fresh recording and error text, so nothing carries over from the case
    // before.
    for (const Case& c : cases) {
        InputRecording out;
        std::string error;
        const bool ok = InputRecording::Parse(c.text, "bad.replay", out, error);
        // A good file only has to parse; there is no message to compare.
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
    // mkfifo fails when something already stands at the path, so a leftover of an earlier run is
    // removed first.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    { std::ofstream(huge, std::ios::binary).put('{'); }
    // Truncating to a larger size extends the file without writing the data, so going one byte
    // over the cap costs little. The cap is 64 * 1024 * 1024 = 67108864 bytes, which makes the
    // file 67108865.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(InputRecording::kMaxFileBytes) + 1), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    // The paths cover a missing file, a folder, an endless device, a FIFO that nobody writes to
    // and a regular file that is too long. Opening such a FIFO for plain reading would block, so a
    // reader that did not check first would hang this test.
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
        // Only the start is compared, which leaves room for the rest of the system's own wording
        // after "No such file".
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    }
    std::remove(fifo.c_str());
    std::remove(huge.c_str());
}
