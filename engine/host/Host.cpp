/*
 * Each call is recorded before its result is decided, so one refused because its name is in
 * `missing` still counts in CountOf.
 */
#include "engine/host/Host.hpp"

#include <algorithm>

namespace engine {

bool RecordingHost::Call(std::string_view method) {
    calls.push_back({std::string(method), {}});
    return Knows(method);
}

bool RecordingHost::Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c) {
    // Three empty strings still make three args, so this record never equals one without
    // arguments.
    calls.push_back({std::string(method), {std::string(a), std::string(b), std::string(c)}});
    return Knows(method);
}

int RecordingHost::CountOf(std::string_view method) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Record& r) { return r.method == method; }));
}

bool RecordingHost::Knows(std::string_view method) const {
    return std::find(missing.begin(), missing.end(), method) == missing.end();
}

}  // namespace engine
