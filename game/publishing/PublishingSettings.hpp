#pragma once
// PublishingSettings: the publisher's settings of this build (content/publishing/settings.json):
// the address service's host, the contact mail's domain and the limits of the address request.
// Loaded once per world; tests may change the loaded values before they are used.
#include "engine/net/WebRequest.hpp"

#include <string>

namespace engine {
class World;
}

namespace game {

struct PublishingSettings {
    /// The address service's host name, with an optional ":port" ("ip.example.com"); the request
    /// goes to https://<host>/getIp. Empty: the build asks no one for the player's city.
    std::string addressHost;
    /// Appended to the contact mailbox the host names ("@example.com").
    std::string mailDomain;
    /// Limits of the address request (real seconds, bytes).
    double addressConnectSeconds = 10.0;
    double addressTimeoutSeconds = 30.0;
    int addressMaxBytes = 16 * 1024;

    static constexpr const char* kPath = "publishing/settings.json";

    /// This world's settings: the content file, or the defaults above when it cannot be read.
    static PublishingSettings& Of(engine::World& world);

    engine::WebRequestOptions AddressRequestOptions() const;
    /// Whether `addressHost` is a plain host name or address with an optional port, so that
    /// nothing in it can change the request's path, scheme or credentials.
    bool AddressHostIsValid() const;
};

}  // namespace game
