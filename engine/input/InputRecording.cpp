/*
 * Converts SDL input events to and from a replay text with one JSON object per line. The writing
 * functions each build one line; Parse takes the whole text, reads the header first because its
 * version and frame length set the rules for the rest, and then checks each row strictly. Both
 * directions share the event type table and ForEachField, which names the members of each event.
 * Faults travel up as a `why` text, and Parse puts the file name and line number in front.
 */
#include "engine/input/InputRecording.hpp"

#include "engine/core/RegularFile.hpp"
#include "engine/input/InputControl.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

using nlohmann::json;

// Pairs an SDL event type with the name it has in the file.
struct EventType {
    Uint32 type;
    std::string_view name;
};
// This table also decides what is recorded, since Records looks types up here. A new type needs a
// case in ForEachField too, or its events are written without members. Changing a name makes
// existing files that use it unreadable.
constexpr EventType kEventTypes[] = {
    {SDL_KEYDOWN, "keydown"},
    {SDL_KEYUP, "keyup"},
    {SDL_MOUSEMOTION, "mousemotion"},
    {SDL_MOUSEBUTTONDOWN, "mousebuttondown"},
    {SDL_MOUSEBUTTONUP, "mousebuttonup"},
    {SDL_MOUSEWHEEL, "mousewheel"},
    {SDL_FINGERDOWN, "fingerdown"},
    {SDL_FINGERMOTION, "fingermotion"},
    {SDL_FINGERUP, "fingerup"},
    {SDL_CONTROLLERDEVICEADDED, "padadded"},
    {SDL_CONTROLLERDEVICEREMOVED, "padremoved"},
    {SDL_CONTROLLERBUTTONDOWN, "padbuttondown"},
    {SDL_CONTROLLERBUTTONUP, "padbuttonup"},
    {SDL_CONTROLLERAXISMOTION, "padaxis"},
    {SDL_WINDOWEVENT, "window"},
};

// Null for a type that is not recorded; Records rests on that.
const EventType* FindType(Uint32 type) {
    for (const EventType& t : kEventTypes)
        if (t.type == type) return &t;
    return nullptr;
}

// Null for an unknown name, which ReadEvent reports as a fault.
const EventType* FindType(std::string_view name) {
    for (const EventType& t : kEventTypes)
        if (t.name == name) return &t;
    return nullptr;
}

// The values a member may hold: SDL's own range where it has one (scancodes, buttons, axes, a
// finger's normalised place), else all that its type holds (kAny). A float is finite besides.
struct Range {
    // Both ends are included. They are doubles so that infinity can stand for "no limit but the
    // type's own".
    double lo, hi;
};
constexpr Range kAny{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
constexpr Range kFlag{0, 1};  // SDL_RELEASED / SDL_PRESSED, a repeat, a wheel's direction
constexpr Range kUnit{0, 1};  // a finger's place and pressure, a fraction of the screen
// A finger's movement between two events can go either way, so it may be negative.
constexpr Range kUnitStep{-1, 1};

// Calls f(name, member, range) for every member of `e` that the input system reads. The one list
// serves writing and reading, so the two cannot drift apart.
template <class F>
void ForEachField(SDL_Event& e, F&& f) {
    // The type picks which member of the SDL union is visited, so `e.type` must be set before the
    // call. A type without a case visits nothing.
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL's constant is a count, so the last valid scancode is one below it; the pad's
            // buttons and axes below work the same way.
            f("scancode", e.key.keysym.scancode, Range{0, SDL_NUM_SCANCODES - 1});
            f("sym", e.key.keysym.sym, kAny);
            f("mod", e.key.keysym.mod, kAny);
            f("repeat", e.key.repeat, kFlag);
            f("state", e.key.state, kFlag);
            break;
        case SDL_MOUSEMOTION:
            f("which", e.motion.which, kAny);
            f("state", e.motion.state, kAny);  // a mask of held buttons
            f("x", e.motion.x, kAny);
            f("y", e.motion.y, kAny);
            f("xrel", e.motion.xrel, kAny);
            f("yrel", e.motion.yrel, kAny);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            f("which", e.button.which, kAny);
            f("button", e.button.button, kAny);  // mice have more buttons than SDL names
            f("state", e.button.state, kFlag);
            f("clicks", e.button.clicks, kAny);
            f("x", e.button.x, kAny);
            f("y", e.button.y, kAny);
            break;
        case SDL_MOUSEWHEEL:
            f("which", e.wheel.which, kAny);
            f("x", e.wheel.x, kAny);
            f("y", e.wheel.y, kAny);
            f("direction", e.wheel.direction, kFlag);
            f("preciseX", e.wheel.preciseX, kAny);
            f("preciseY", e.wheel.preciseY, kAny);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            f("touchId", e.tfinger.touchId, kAny);
            f("fingerId", e.tfinger.fingerId, kAny);
            f("x", e.tfinger.x, kUnit);
            f("y", e.tfinger.y, kUnit);
            f("dx", e.tfinger.dx, kUnitStep);
            f("dy", e.tfinger.dy, kUnitStep);
            f("pressure", e.tfinger.pressure, kUnit);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            f("which", e.cdevice.which, kAny);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            f("which", e.cbutton.which, kAny);
            f("button", e.cbutton.button, Range{0, SDL_CONTROLLER_BUTTON_MAX - 1});
            f("state", e.cbutton.state, kFlag);
            break;
        case SDL_CONTROLLERAXISMOTION:
            f("which", e.caxis.which, kAny);
            f("axis", e.caxis.axis, Range{0, SDL_CONTROLLER_AXIS_MAX - 1});
            f("value", e.caxis.value, kAny);
            break;
        case SDL_WINDOWEVENT:
            f("event", e.window.event, kAny);
            f("data1", e.window.data1, kAny);
            f("data2", e.window.data2, kAny);
            break;
        default: break;
    }
}

// The type a member is stored as: itself, unless it is an enum.
template <class T>
struct Stored {
    using type = T;
};
// Enums such as SDL_Scancode go through their underlying integer, because std::numeric_limits has
// no useful limits for an enum.
template <class T>
    requires std::is_enum_v<T>
struct Stored<T> {
    using type = std::underlying_type_t<T>;
};

// Reads an integer member that must fit T and `range`; false with `why` set otherwise.
template <class T>
bool ReadInteger(const json& v, std::string_view name, Range range, T& out, std::string& why) {
    using Limits = std::numeric_limits<typename Stored<T>::type>;
    // The type's bounds, narrowed to the range's (whose ends are small whole numbers or infinite).
    const long long lo = range.lo > static_cast<double>(Limits::min()) ? static_cast<long long>(range.lo)
                                                                      : static_cast<long long>(Limits::min());
    // The range's end is converted only when it is below the type's maximum, so infinity is not
    // cast to an integer, which would be undefined. For a Uint8 flag 1 < 255 gives 1; for a Sint16
    // with kAny the type's own 32767 stands.
    const unsigned long long hi = range.hi < static_cast<double>(Limits::max()) ? static_cast<unsigned long long>(range.hi)
                                                                               : static_cast<unsigned long long>(Limits::max());
    // Stays false for strings, booleans and fractions, and also for 1.0, which JSON keeps as a
    // float.
    bool fits = false;
    // The parser stores whole numbers of 0 or more as unsigned and negative ones as signed, so
    // each branch compares without mixing signs.
    if (v.is_number_unsigned()) {
        const unsigned long long x = v.get<unsigned long long>();
        // A lower bound of 0 or less always holds here. Casting a negative one to unsigned would
        // make it huge: with bounds -32768 to 32767, the value 5 would be refused.
        fits = x <= hi && (lo <= 0 || x >= static_cast<unsigned long long>(lo));
    } else if (v.is_number_integer()) {
        const long long x = v.get<long long>();
        // A negative value skips the upper bound, as its cast to unsigned would exceed it.
        fits = x >= lo && (x < 0 || static_cast<unsigned long long>(x) <= hi);
    }
    if (!fits) {
        why = fmt::format("expected \"{}\" to be an integer of {} … {}, got {}", name, lo, hi, v.dump());
        return false;
    }
    out = v.is_number_unsigned() ? static_cast<T>(v.get<unsigned long long>()) : static_cast<T>(v.get<long long>());
    return true;
}

// Reads a float member: a finite number within `range` and the float's own.
bool ReadFloat(const json& v, std::string_view name, Range range, float& out, std::string& why) {
    const double lo = std::max(range.lo, static_cast<double>(std::numeric_limits<float>::lowest()));
    const double hi = std::min(range.hi, static_cast<double>(std::numeric_limits<float>::max()));
    // Anything but a number becomes NaN. NaN fails every comparison, so the negated test below
    // refuses it together with values out of range.
    const double value = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!(value >= lo && value <= hi)) {
        why = fmt::format("expected \"{}\" to be a number of {} … {}, got {}", name, lo, hi, v.dump());
        return false;
    }
    // The bounds were narrowed to float's own, so this cast cannot overflow.
    out = static_cast<float>(value);
    return true;
}

// Fills `e` from one row. Parse has checked "frame" by then, which the member count below takes
// for granted.
bool ReadEvent(const json& j, SDL_Event& e, std::string& why) {
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        why = "expected an event with a \"type\", or the end record";
        return false;
    }
    const EventType* t = FindType(type->get<std::string>());
    if (!t) {
        why = fmt::format("unknown event type {}", type->dump());
        return false;
    }
    // Cleared first, so members that the file does not carry are zero; the type must then be set
    // before ForEachField can choose its case.
    e = SDL_Event{};
    e.type = t->type;
    // Counts the members that were expected and found. A keydown has five fields, so a valid row
    // has 2 + 5 = 7 members, and any surplus means an unknown one.
    size_t members = 2;  // frame and type
    ForEachField(e, [&](std::string_view name, auto& member, Range range) {
        // The visitor cannot be stopped from inside, so after the first fault the remaining fields
        // are passed over and its message is kept.
        if (!why.empty()) return;
        auto it = j.find(name);
        if (it == j.end()) {
            why = fmt::format("expected \"{}\" in a {} event, it is missing", name, t->name);
            return;
        }
        ++members;
        using T = std::remove_reference_t<decltype(member)>;
        if constexpr (std::is_floating_point_v<T>) ReadFloat(*it, name, range, member, why);
        else ReadInteger(*it, name, range, member, why);
    });
    // Checked only when all fields were found, so a missing member is reported as such and not as
    // an unknown one.
    if (why.empty() && members != j.size()) why = fmt::format("unknown members in a {} event", t->name);
    return why.empty();
}

// A scene or a bot profile as the command line names it ("battle"): never a path, so a replay
// opens scenes and profiles only.
bool IsName(std::string_view name) {
    if (name.size() > 100) return false;
    // The cast to unsigned keeps UTF-8 bytes from 0x80 up out of the control character test; as a
    // signed char they would be negative and fall below 0x20.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// "name:line: why", the message of every fault found in a file.
std::string At(std::string_view name, size_t line, std::string_view why) { return fmt::format("{}:{}: {}", name, line, why); }

// The content digest: hex digits, at most kMaxContentDigest of them.
bool IsDigest(const json& v) {
    if (!v.is_string()) return false;
    const std::string& text = v.get_ref<const std::string&>();
    if (text.empty() || text.size() > InputRecording::kMaxContentDigest) return false;
    // Lower case only: a digest with capital hex digits is refused.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Requiring an unsigned value rules out negative sides and fractions, and the upper limit is
// tested before ReadHeader converts the side to int.
bool IsScreenSide(const json& v) {
    return v.is_number_unsigned() && v.get<unsigned long long>() >= 1 &&
           v.get<unsigned long long>() <= static_cast<unsigned long long>(InputRecording::kMaxScreenSide);
}

// Plain ASCII comparisons, so the result does not depend on the locale.
bool IsSettingKey(std::string_view key) {
    if (key.empty() || key.size() > InputRecording::kMaxSettingKey) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    return true;
}

bool ReadSettings(const json& j, InputRecording& out, std::string& why) {
    if (!j.is_object() || j.size() > InputRecording::kMaxSettings) {
        why = fmt::format("expected \"settings\" to be an object of at most {} values", InputRecording::kMaxSettings);
        return false;
    }
    // A JSON object iterates in key order here, so the settings come out sorted by name whatever
    // their order in the file.
    for (auto it = j.begin(); it != j.end(); ++it) {
        float value = 0;
        if (!IsSettingKey(it.key())) {
            why = fmt::format("expected setting names of 1 to {} letters, digits or '_', got {}", InputRecording::kMaxSettingKey,
                              json(it.key()).dump());
            return false;
        }
        // The setting's own key is passed as the member name, so the message says which value is
        // out of range.
        if (!ReadFloat(it.value(), it.key(), Range{-1e6, 1e6}, value, why)) return false;
        out.settings.emplace_back(it.key(), value);
    }
    return true;
}

// The devices whose controls a player may rebind, as the file names them.
constexpr std::pair<InputDevice, std::string_view> kDevices[] = {
    {InputDevice::Keyboard, "keyboard"}, {InputDevice::Mouse, "mouse"}, {InputDevice::Gamepad, "gamepad"},
    {InputDevice::Touchscreen, "touchscreen"}};

std::string_view DeviceName(InputDevice device) {
    for (auto [d, name] : kDevices)
        if (d == device) return name;
    return "keyboard";
}

bool ReadControls(const json& j, InputRecording& out, std::string& why) {
    // One message serves every refusal below, which is why they return without setting `why`. It
    // is cleared only at the end, on success.
    why = fmt::format("expected \"controls\" to be a list of at most {} overrides {{\"action\": \"Map/Action\", \"part\", "
                      "\"binding\", \"device\", \"control\": a control of that device or \"\"}}, texts of at most {} bytes",
                      InputRecording::kMaxControls, InputRecording::kMaxControlText);
    if (!j.is_array() || j.size() > InputRecording::kMaxControls) return false;
    for (const json& e : j) {
        // Exactly five members, and each of the five names must be found below, so an unknown
        // member cannot slip in.
        if (!e.is_object() || e.size() != 5) return false;
        std::string text[5];
        const char* members[] = {"action", "part", "binding", "device", "control"};
        for (int i = 0; i < 5; ++i) {
            auto it = e.find(members[i]);
            if (it == e.end() || !it->is_string() || it->get_ref<const std::string&>().size() > InputRecording::kMaxControlText) return false;
            text[i] = it->get<std::string>();
        }
        const auto device = std::find_if(std::begin(kDevices), std::end(kDevices), [&](auto& d) { return d.second == text[3]; });
        if (device == std::end(kDevices) || text[0].find('/') == std::string::npos) return false;
        std::string error;
        // An empty control means the binding reads nothing on that device. Any other text must
        // resolve to exactly one control, and of the device the entry names.
        if (!text[4].empty()) {
            const std::vector<InputControl> controls = ResolveControlPath(text[4], error);
            if (controls.size() != 1 || controls[0].device != device->first) return false;
        }
        out.controls.push_back({text[0], text[1], text[2], device->first, text[4]});
    }
    why.clear();
    return true;
}

// Checks the header and fills `out` from it. The version comes first because it decides which
// members are required and which are allowed.
bool ReadHeader(const json& j, InputRecording& out, std::string& why) {
    auto format = j.find("format");
    if (!j.is_object() || format == j.end() || *format != InputRecording::kFormat) {
        why = fmt::format("not a replay (expected {{\"format\": \"{}\", …}} on the first line)", InputRecording::kFormat);
        return false;
    }
    auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer()) {
        why = "expected the format \"version\", it is missing";
        return false;
    }
    // Compared as JSON values before the conversion to int, so a huge version number is refused
    // instead of wrapping into the valid range.
    if (*version < InputRecording::kOldestVersion || *version > InputRecording::kVersion) {
        why = fmt::format("made in replay format version {}, this build reads versions {} to {}", version->dump(),
                          InputRecording::kOldestVersion, InputRecording::kVersion);
        return false;
    }
    // Set before the other members because the checks below, and later Parse, branch on it.
    out.version = version->get<int>();
    auto seed = j.find("seed");
    auto scene = j.find("scene");
    auto autoplay = j.find("autoplay");
    auto frame = j.find("frameSeconds");
    auto bot = j.find("bot");  // only in a bot's run
    // A missing or non-numeric frame length becomes 0 and is left to the range check below.
    const double frameSeconds = frame != j.end() && frame->is_number() ? frame->get<double>() : 0.0;
    // The six every header has: format, version, seed, scene, autoplay and frameSeconds. Each
    // optional or later member found adds to it.
    size_t members = 6;
    // The first fault ends the chain, and the order matters: the bot test reads `autoplay` as a
    // boolean, which the branch above it has already made sure of.
    if (seed == j.end() || !seed->is_number_unsigned()) why = "expected \"seed\" to be a whole number of 0 or more";
    else if (scene == j.end() || !scene->is_string() || !IsName(scene->get_ref<const std::string&>()))
        why = "expected \"scene\" to be a scene's name (no path, at most 100 bytes)";
    else if (autoplay == j.end() || !autoplay->is_boolean()) why = "expected \"autoplay\" to be true or false";
    else if (!(frameSeconds >= InputRecording::kMinFrameSeconds && frameSeconds <= InputRecording::kMaxFrameSeconds))
        why = fmt::format("expected \"frameSeconds\" from {} to {}", InputRecording::kMinFrameSeconds, InputRecording::kMaxFrameSeconds);
    else if (bot != j.end() && (!autoplay->get<bool>() || !bot->is_string() || !IsName(bot->get_ref<const std::string&>())))
        why = "expected \"bot\" to be a bot profile's name (no path, at most 100 bytes) in a run with \"autoplay\"";
    if (!why.empty()) return false;
    if (bot != j.end()) ++members;
    // In a version 1 header these members are not counted, so their presence is refused as unknown
    // further down.
    if (out.version >= 2) {
        auto content = j.find("content");
        auto screen = j.find("screen");
        if (content == j.end() || !IsDigest(*content))
            why = fmt::format("expected \"content\" to be the content's digest (1 to {} hex digits)", InputRecording::kMaxContentDigest);
        else if (screen == j.end() || !screen->is_array() || screen->size() != 2 || !IsScreenSide((*screen)[0]) ||
                 !IsScreenSide((*screen)[1]))
            why = fmt::format("expected \"screen\" to be [width, height], each 1 to {}", InputRecording::kMaxScreenSide);
        if (!why.empty()) return false;
        out.content = content->get<std::string>();
        out.screenWidth = (*screen)[0].get<int>();
        out.screenHeight = (*screen)[1].get<int>();
        members += 2;
        // Host, settings and controls may be absent; if present they must be valid, and each adds
        // one to the count.
        if (auto host = j.find("host"); host != j.end()) {
            if (*host != InputRecording::kDesktopHost) {
                why = fmt::format("expected \"host\" to be \"{}\" (or no host)", InputRecording::kDesktopHost);
                return false;
            }
            out.host = host->get<std::string>();
            ++members;
        }
        if (auto settings = j.find("settings"); settings != j.end()) {
            if (!ReadSettings(*settings, out, why)) return false;
            ++members;
        }
        if (auto controls = j.find("controls"); controls != j.end()) {
            if (!ReadControls(*controls, out, why)) return false;
            ++members;
        }
    }
    // A version 2 header with a bot and no other extras must have 6 + 1 + 2 = 9 members.
    if (j.size() != members) {
        why = "unknown members in the header";
        return false;
    }
    out.seed = seed->get<uint64_t>();
    out.scene = scene->get<std::string>();
    out.autoplay = autoplay->get<bool>();
    if (bot != j.end()) out.bot = bot->get<std::string>();
    out.frameSeconds = static_cast<float>(frameSeconds);
    return true;
}

// A frame number of 0 to `last`: false with `why` set otherwise (a frame of 2^63 does not wrap).
bool ReadFrame(const json& j, const char* member, long last, long& out, std::string& why) {
    // `last` is itself allowed. The comparison is made on the unsigned 64-bit value, before the
    // cast to long.
    auto frame = j.find(member);
    if (frame == j.end() || !frame->is_number_unsigned() || frame->get<unsigned long long>() > static_cast<unsigned long long>(last)) {
        why = fmt::format("expected \"{}\" to be a whole number from 0 to {} (a day of play)", member, last);
        return false;
    }
    out = static_cast<long>(frame->get<unsigned long long>());
    return true;
}

}  // namespace

// The filter to apply before EventLine, which has no proper name for other types.
bool InputRecording::Records(const SDL_Event& event) { return FindType(event.type) != nullptr; }

// Uses ordered_json so the members keep the order written here, with the format and version in
// front.
std::string InputRecording::HeaderLine() const {
    nlohmann::ordered_json j;
    j["format"] = kFormat;
    // Writes the current version, not the `version` member, so a header read from an older file
    // goes out in the format that the other line functions write.
    j["version"] = kVersion;
    j["seed"] = seed;
    j["scene"] = scene;
    j["autoplay"] = autoplay;
    if (!bot.empty()) j["bot"] = bot;
    // The float widens to double exactly, so reading it back and narrowing it gives the same
    // float. TickLine relies on that exact match.
    j["frameSeconds"] = frameSeconds;
    j["content"] = content;
    j["screen"] = {screenWidth, screenHeight};
    if (!host.empty()) j["host"] = host;
    if (!settings.empty()) {
        json values = json::object();  // in name order, as a read gives them back
        for (const auto& [key, value] : settings) values[key] = value;
        j["settings"] = values;
    }
    // The first push_back creates the list, so a run without overrides has no "controls" member at
    // all.
    for (const BindingOverride& o : controls)
        j["controls"].push_back({{"action", o.action}, {"part", o.part}, {"binding", o.binding}, {"device", DeviceName(o.device)},
                                 {"control", o.control}});
    return j.dump();
}

std::string InputRecording::EventLine(long frame, const SDL_Event& event) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    const EventType* t = FindType(event.type);
    // The fallback name is not in the table, so a file with such a line is refused when read.
    j["type"] = t ? t->name : std::string_view("unrecorded");
    // ForEachField needs an event it may change, because reading shares it; the copy keeps the
    // caller's event const.
    SDL_Event copy = event;
    ForEachField(copy, [&](std::string_view name, auto& member, Range) {
        using T = std::remove_reference_t<decltype(member)>;
        // Enums are written as plain integers, the form ReadInteger expects.
        j[std::string(name)] = static_cast<typename Stored<T>::type>(member);
    });
    return j.dump();
}

// A frame of the header's length gives {"tick":7}, any other gives {"tick":7,"seconds":0.02}.
// Parse fills in the header's length when "seconds" is missing, so the exact float comparison
// loses nothing.
std::string InputRecording::TickLine(long frame, float seconds) const {
    // fmt writes a float in the fewest digits that read back as the same float.
    if (seconds == frameSeconds) return fmt::format("{{\"tick\":{}}}", frame);
    return fmt::format("{{\"tick\":{},\"seconds\":{}}}", frame, seconds);
}

// `frames` is a count, not the last frame's number: a run of frames 0 to 9 ends with 10.
std::string InputRecording::EndLine(long frames) {
    nlohmann::ordered_json j;
    j["end"] = true;
    j["frames"] = frames;
    return j.dump();
}

// Refuses files above kMaxFileBytes, then parses the text with the path as the name in messages.
bool InputRecording::Read(const std::string& path, InputRecording& out, std::string& error) {
    RegularFile file = RegularFile::Read(path, kMaxFileBytes);
    if (!file.ok()) {
        error = fmt::format("{}: cannot read the replay: {}", path, file.error);
        return false;
    }
    return Parse(file.text, path, out, error);
}

// Expects the header, then for each frame its events followed, from version 2 on, by its tick
// line, and last the end record. Version 1 has no tick lines and must have the end record.
bool InputRecording::Parse(std::string_view text, std::string_view name, InputRecording& out, std::string& error) {
    // Starts from an empty recording. After a failure `out` may hold part of the file, so go by
    // the return value before using it.
    out = InputRecording{};
    size_t line = 0;
    bool ended = false;
    long lastFrame = 0;  // the most frames a run of the header's frame length may have
    long ticks = 0;      // frames closed by their frame record so far (version 2)
    std::string why;
    // Captures `line` by reference, so the message points at the row being read when the fault is
    // found.
    auto fail = [&](std::string_view what) {
        error = At(name, line, what);
        return false;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = text.find('\n', pos);
        const bool lastLine = next == std::string_view::npos;
        if (lastLine) next = text.size();
        const std::string_view row = text.substr(pos, next - pos);
        // Steps over the newline. For a last row without one, this lands past the end and stops
        // the loop; a final newline leaves no empty row behind.
        pos = next + 1;
        ++line;
        // Even an empty line after the end record is refused.
        if (ended) return fail("more after the end record");
        json j = json::parse(row, nullptr, false);
        // Without exceptions, broken JSON comes back as a discarded value. Only a version 2 file
        // may break off this way, and only in a last row that has no newline and is not the
        // header.
        if (j.is_discarded() || !j.is_object()) {
            // A line the writer did not finish: a version 2 run cut short ends at its last frame.
            if (lastLine && line > 1 && out.version >= 2) break;
            return fail(row.empty() ? "an empty line" : "not a JSON object (cut short, or not a replay)");
        }
        if (line == 1) {
            if (!ReadHeader(j, out, why)) return fail(why);
            // Rounds down, and bounds every frame number read after this.
            lastFrame = static_cast<long>(kMaxRunSeconds / out.frameSeconds);
            continue;
        }
        const bool framed = out.version >= 2;
        if (j.contains("end")) {
            if (j["end"] != true || !j.contains("frames") || j.size() != 2)
                return fail("expected the end record {\"end\": true, \"frames\": N}");
            // The count may equal `lastFrame`, while ticks and events stop at `lastFrame - 1`,
            // because frames are numbered from 0.
            if (!ReadFrame(j, "frames", lastFrame, out.frames, why)) return fail(why);
            if (framed && out.frames != ticks)
                return fail(fmt::format("the end record counts {} frames, the file closes {}", out.frames, ticks));
            // A run of 10 frames has frames 0 to 9, so its last event may be of frame 9 but not
            // 10.
            if (!out.events.empty() && out.events.back().frame >= out.frames)
                return fail(fmt::format("the run ends after {} frames, before its last event (frame {})", out.frames,
                                        out.events.back().frame));
            ended = true;
            continue;
        }
        if (framed && j.contains("tick")) {
            long tick = 0;
            if (!ReadFrame(j, "tick", lastFrame - 1, tick, why)) return fail(why);
            // Tick lines must count 0, 1, 2 and so on without gaps, which keeps `frameLengths[f]`
            // the length of frame f.
            if (tick != ticks) return fail(fmt::format("expected the record of frame {}, got frame {}", ticks, tick));
            float seconds = out.frameSeconds;
            auto length = j.find("seconds");
            if (length != j.end() && !ReadFloat(*length, "seconds", Range{0, kMaxFrameSeconds}, seconds, why)) return fail(why);
            // One member for "tick" alone, two with "seconds".
            if (j.size() != (length == j.end() ? 1u : 2u)) return fail("unknown members in a frame record");
            out.frameLengths.push_back(seconds);
            ++ticks;
            continue;
        }
        RecordedEvent r;
        if (!ReadFrame(j, "frame", lastFrame - 1, r.frame, why)) return fail(why);
        // `ticks` is also the number of the frame still open, so an event must come before its own
        // frame's tick line.
        if (framed && r.frame != ticks)
            return fail(fmt::format("an event of frame {} among the events of frame {}", r.frame, ticks));
        // This is what keeps version 1 events in order, where no tick lines do; several events of
        // one frame are allowed.
        if (!out.events.empty() && r.frame < out.events.back().frame)
            return fail(fmt::format("events out of order: frame {} comes after frame {}", r.frame, out.events.back().frame));
        if (!ReadEvent(j, r.event, why)) return fail(why);
        out.events.push_back(r);
    }
    if (line == 0) {
        line = 1;
        return fail("empty, expected a replay");
    }
    if (ended) return true;
    // Version 1 cannot show where its last whole frame ended, so without the end record it is
    // refused. A header alone is refused in either version.
    if (out.version < 2 || line < 2) return fail("cut short after this line: the end record is missing");
    if (ticks == 0) return fail("cut short before its first frame ended");
    // The run as far as its last whole frame: the events of the frame it did not finish go.
    while (!out.events.empty() && out.events.back().frame >= ticks) out.events.pop_back();
    // Counts only frames that were closed, in agreement with the events kept above, and `cutShort`
    // tells such a run from one with an end record.
    out.frames = ticks;
    out.cutShort = true;
    return true;
}

}  // namespace engine
