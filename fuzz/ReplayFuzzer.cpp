// Replay files from anywhere: any bytes go through the parser, and a recording it accepts is
// played into a fresh world whose player actions are enabled, so every accepted value reaches the
// input system. Finds crashes, leaks and undefined behaviour (ASan, UBSan); run by tools/fuzz.
#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputActionDefinition.hpp"
#include "engine/input/InputRecording.hpp"
#include "engine/input/InputReplay.hpp"
#include "engine/input/InputSystem.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Frames played at most: the parser's limits allow a day, the fuzzer needs many runs a second.
constexpr long kMaxFramesPlayed = 600;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputRecording recording;
    std::string error;
    if (!engine::InputRecording::Parse(text, "fuzz.replay", recording, error)) return 0;

    engine::World world(recording.seed);
    auto* definition = world.GetSubsystem<engine::Assets>().Load<engine::InputActionDefinition>(world.project.inputActions);
    if (!definition) __builtin_trap();  // the shipped content must load
    engine::InputActionAsset actions(world.GetSubsystem<engine::InputSystem>(), *definition);
    actions.Enable();
    world.GetSubsystem<engine::InputReplay>().Play(recording);
    for (long f = 0; f < recording.frames && f < kMaxFramesPlayed; ++f) world.Tick(recording.FrameSeconds(f));
    return 0;
}
