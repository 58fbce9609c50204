#pragma once
// Host: the phone application the game runs inside. The game asks it for adverts, the policy
// screen and publisher labels by naming one of its methods, with no arguments or with three
// strings; the host answers, when it answers at all, by posting a callback to a named object of
// the game (HostSystem delivers those between frames).
//
// Every call may fail (no host on this platform, a host without that method): a call reports
// failure by returning false and never throws, and callers are free to ignore it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Host {
public:
    virtual ~Host() = default;

    /// Calls the host method `method` with no arguments; false when it could not be called.
    virtual bool Call(std::string_view method) = 0;
    /// Calls `method` with three strings, in this order; false when it could not be called.
    virtual bool Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c) = 0;
};

/// The host of every platform without one (desktops, tests): every call fails.
class AbsentHost final : public Host {
public:
    bool Call(std::string_view) override { return false; }
    bool Call(std::string_view, std::string_view, std::string_view, std::string_view) override { return false; }
};

/// A host for tests: notes every call in order. Methods in `missing` fail (after being noted),
/// as a host without that method would.
class RecordingHost final : public Host {
public:
    struct Record {
        std::string method;
        std::vector<std::string> args;  // empty for a call without arguments
        bool operator==(const Record&) const = default;
    };
    std::vector<Record> calls;
    std::vector<std::string> missing;

    bool Call(std::string_view method) override;
    bool Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c) override;

    /// How many calls named `method` were made.
    int CountOf(std::string_view method) const;

private:
    bool Knows(std::string_view method) const;
};

}  // namespace engine
