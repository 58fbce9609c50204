#pragma once
// HostSystem: the world's line to the host application (engine/host/Host.hpp).
//
// Calls go out through the current host at once; a failure is swallowed, so the game runs on
// without adverts where there is no host. Callbacks come back as messages: the host posts
// (object name, operation, value), from any thread, and the Messages phase of the next frame
// calls that operation on every component of the first active object with that name that has
// it, passing the value to an operation that takes one string or nothing to one that takes none.
//
// The host also tells the game when the player has gone away: the window lost its focus or was
// minimised, the app went to the background. Those moments, and any other reason to stop play
// from outside the game's own controls (a gamepad unplugged), come to the game as one request,
// RequestPause, which the screen running a fight answers by pausing it.
#include "engine/core/Event.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/host/Host.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HostSystem : public Subsystem {
public:
    explicit HostSystem(World& world);

    /// Replaces the host (null puts back the absent host); returns the new one.
    Host& SetHost(std::unique_ptr<Host> host);
    Host& host() const { return *host_; }

    /// Calls the host method `method` with no arguments; false when it failed (nothing else happens).
    bool Call(std::string_view method);
    /// Calls `method` with three strings; false when it failed.
    bool Call(std::string_view method, std::string_view a, std::string_view b, std::string_view c);

    /// Queues a callback to the object named `objectName`; safe from any thread.
    void Post(std::string objectName, std::string operation, std::string value = {});
    /// Callbacks waiting for the next Messages phase.
    size_t pending() const;

    void Messages() override;

    /// Why play is asked to stop from outside; names as traced.
    static constexpr std::string_view kFocusLost = "focus";       // the window lost the keyboard focus
    static constexpr std::string_view kMinimised = "minimised";   // the window was minimised or hidden
    static constexpr std::string_view kBackground = "background"; // the app went to the background
    static constexpr std::string_view kGamepadRemoved = "gamepad"; // a gamepad was unplugged

    /// The one way to pause play from outside the game's controls: traced ("host.pause",
    /// reason), then onPauseRequested is raised at once. Whoever runs a fight decides whether
    /// there is anything to pause; a request with nothing running changes nothing.
    void RequestPause(std::string_view reason);
    Event<std::string_view> onPauseRequested;

private:
    struct Message {
        std::string objectName;
        std::string operation;
        std::string value;
    };
    void Deliver(const Message& m);

    std::unique_ptr<Host> host_;
    mutable std::mutex queueMutex_;  // the host's thread posts while the game thread delivers
    std::vector<Message> queue_;
    std::vector<Message> delivering_;
};

}  // namespace engine
