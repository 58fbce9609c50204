#include "engine/input/InputRecording.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

using nlohmann::json;

struct EventType {
    Uint32 type;
    std::string_view name;
};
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

const EventType* FindType(Uint32 type) {
    for (const EventType& t : kEventTypes)
        if (t.type == type) return &t;
    return nullptr;
}

const EventType* FindType(std::string_view name) {
    for (const EventType& t : kEventTypes)
        if (t.name == name) return &t;
    return nullptr;
}

// Calls f(name, member) for every member of `e` that the input system reads. The one list serves
// writing and reading, so the two cannot drift apart.
template <class F>
void ForEachField(SDL_Event& e, F&& f) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            f("scancode", e.key.keysym.scancode);
            f("sym", e.key.keysym.sym);
            f("mod", e.key.keysym.mod);
            f("repeat", e.key.repeat);
            f("state", e.key.state);
            break;
        case SDL_MOUSEMOTION:
            f("which", e.motion.which);
            f("state", e.motion.state);
            f("x", e.motion.x);
            f("y", e.motion.y);
            f("xrel", e.motion.xrel);
            f("yrel", e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            f("which", e.button.which);
            f("button", e.button.button);
            f("state", e.button.state);
            f("clicks", e.button.clicks);
            f("x", e.button.x);
            f("y", e.button.y);
            break;
        case SDL_MOUSEWHEEL:
            f("which", e.wheel.which);
            f("x", e.wheel.x);
            f("y", e.wheel.y);
            f("direction", e.wheel.direction);
            f("preciseX", e.wheel.preciseX);
            f("preciseY", e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            f("touchId", e.tfinger.touchId);
            f("fingerId", e.tfinger.fingerId);
            f("x", e.tfinger.x);
            f("y", e.tfinger.y);
            f("dx", e.tfinger.dx);
            f("dy", e.tfinger.dy);
            f("pressure", e.tfinger.pressure);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            f("which", e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            f("which", e.cbutton.which);
            f("button", e.cbutton.button);
            f("state", e.cbutton.state);
            break;
        case SDL_CONTROLLERAXISMOTION:
            f("which", e.caxis.which);
            f("axis", e.caxis.axis);
            f("value", e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            f("event", e.window.event);
            f("data1", e.window.data1);
            f("data2", e.window.data2);
            break;
        default: break;
    }
}

template <class T>
struct Stored {
    using type = T;
};
template <class T>
    requires std::is_enum_v<T>
struct Stored<T> {
    using type = std::underlying_type_t<T>;
};

// Reads an integer member that must fit T; false with `why` set otherwise.
template <class T>
bool ReadInteger(const json& v, std::string_view name, T& out, std::string& why) {
    using S = typename Stored<T>::type;
    constexpr auto lo = static_cast<long long>(std::numeric_limits<S>::min());
    constexpr auto hi = static_cast<unsigned long long>(std::numeric_limits<S>::max());
    bool fits = false;
    if (v.is_number_unsigned()) fits = v.get<unsigned long long>() <= hi;
    else if (v.is_number_integer()) fits = v.get<long long>() >= lo;
    if (!fits) {
        why = fmt::format("expected \"{}\" to be an integer of {} … {}, got {}", name, lo, hi, v.dump());
        return false;
    }
    out = v.is_number_unsigned() ? static_cast<T>(v.get<unsigned long long>()) : static_cast<T>(v.get<long long>());
    return true;
}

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
    e = SDL_Event{};
    e.type = t->type;
    size_t members = 2;  // frame and type
    ForEachField(e, [&](std::string_view name, auto& member) {
        if (!why.empty()) return;
        auto it = j.find(name);
        if (it == j.end()) {
            why = fmt::format("expected \"{}\" in a {} event, it is missing", name, t->name);
            return;
        }
        ++members;
        using T = std::remove_reference_t<decltype(member)>;
        if constexpr (std::is_floating_point_v<T>) {
            if (it->is_number()) member = it->get<T>();
            else why = fmt::format("expected \"{}\" to be a number, got {}", name, it->dump());
        } else {
            ReadInteger(*it, name, member, why);
        }
    });
    if (why.empty() && members != j.size()) why = fmt::format("unknown members in a {} event", t->name);
    return why.empty();
}

// "name:line: why", the message of every fault found in a file.
std::string At(std::string_view name, size_t line, std::string_view why) { return fmt::format("{}:{}: {}", name, line, why); }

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
    if (*version != InputRecording::kVersion) {
        why = fmt::format("made in replay format version {}, this build reads version {}", version->dump(), InputRecording::kVersion);
        return false;
    }
    auto seed = j.find("seed");
    auto scene = j.find("scene");
    auto autoplay = j.find("autoplay");
    auto frame = j.find("frameSeconds");
    if (seed == j.end() || !seed->is_number_unsigned()) why = "expected \"seed\" to be a whole number of 0 or more";
    else if (scene == j.end() || !scene->is_string()) why = "expected \"scene\" to be a string";
    else if (autoplay == j.end() || !autoplay->is_boolean()) why = "expected \"autoplay\" to be true or false";
    else if (frame == j.end() || !frame->is_number() || !(frame->get<double>() > 0.0)) why = "expected \"frameSeconds\" above 0";
    if (!why.empty()) return false;
    out.seed = seed->get<uint64_t>();
    out.scene = scene->get<std::string>();
    out.autoplay = autoplay->get<bool>();
    out.frameSeconds = frame->get<float>();
    return true;
}

}  // namespace

bool InputRecording::Records(const SDL_Event& event) { return FindType(event.type) != nullptr; }

std::string InputRecording::HeaderLine() const {
    nlohmann::ordered_json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["seed"] = seed;
    j["scene"] = scene;
    j["autoplay"] = autoplay;
    j["frameSeconds"] = frameSeconds;
    return j.dump();
}

std::string InputRecording::EventLine(long frame, const SDL_Event& event) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    const EventType* t = FindType(event.type);
    j["type"] = t ? t->name : std::string_view("unrecorded");
    SDL_Event copy = event;
    ForEachField(copy, [&](std::string_view name, auto& member) {
        using T = std::remove_reference_t<decltype(member)>;
        j[std::string(name)] = static_cast<typename Stored<T>::type>(member);
    });
    return j.dump();
}

std::string InputRecording::EndLine(long frames) {
    nlohmann::ordered_json j;
    j["end"] = true;
    j["frames"] = frames;
    return j.dump();
}

bool InputRecording::Read(const std::string& path, InputRecording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot read the replay: {}", path, std::strerror(errno));
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text, path, out, error);
}

bool InputRecording::Parse(std::string_view text, std::string_view name, InputRecording& out, std::string& error) {
    out = InputRecording{};
    size_t line = 0;
    bool ended = false;
    std::string why;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = text.find('\n', pos);
        if (next == std::string_view::npos) next = text.size();
        const std::string_view row = text.substr(pos, next - pos);
        pos = next + 1;
        ++line;
        if (ended) {
            error = At(name, line, "more after the end record");
            return false;
        }
        json j = json::parse(row, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = At(name, line, row.empty() ? "an empty line" : "not a JSON object (cut short, or not a replay)");
            return false;
        }
        if (line == 1) {
            if (!ReadHeader(j, out, why)) {
                error = At(name, line, why);
                return false;
            }
            continue;
        }
        if (j.contains("end")) {
            auto frames = j.find("frames");
            if (j["end"] != true || frames == j.end() || !frames->is_number_unsigned() || j.size() != 2) {
                error = At(name, line, "expected the end record {\"end\": true, \"frames\": N}");
                return false;
            }
            out.frames = frames->get<long>();
            if (!out.events.empty() && out.events.back().frame >= out.frames) {
                error = At(name, line, fmt::format("the run ends after {} frames, before its last event (frame {})", out.frames,
                                                   out.events.back().frame));
                return false;
            }
            ended = true;
            continue;
        }
        RecordedEvent r;
        auto frame = j.find("frame");
        if (frame == j.end() || !frame->is_number_unsigned()) {
            error = At(name, line, "expected \"frame\", a whole number of 0 or more");
            return false;
        }
        r.frame = frame->get<long>();
        if (!out.events.empty() && r.frame < out.events.back().frame) {
            error = At(name, line, fmt::format("events out of order: frame {} comes after frame {}", r.frame, out.events.back().frame));
            return false;
        }
        if (!ReadEvent(j, r.event, why)) {
            error = At(name, line, why);
            return false;
        }
        out.events.push_back(r);
    }
    if (line == 0) {
        error = fmt::format("{}: empty, expected a replay", name);
        return false;
    }
    if (!ended) {
        error = fmt::format("{}: cut short after line {}: the end record is missing", name, line);
        return false;
    }
    return true;
}

}  // namespace engine
