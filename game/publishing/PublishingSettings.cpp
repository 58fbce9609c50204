/*
 * Supplies a world's publishing settings and turns the address limits into web request options. A
 * settings file that cannot be loaded is replaced by the members' default values. The host check
 * stands apart: neither loading nor building the options runs it, so a caller has to ask for it.
 */
#include "game/publishing/PublishingSettings.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>
#include <cctype>

namespace game {

RIPOSTE_REFLECT(PublishingSettings, t) {
    t.Field("addressHost", &PublishingSettings::addressHost);
    t.Field("mailDomain", &PublishingSettings::mailDomain);
    t.Field("addressConnectSeconds", &PublishingSettings::addressConnectSeconds, engine::reflect::NonNegative());
    t.Field("addressTimeoutSeconds", &PublishingSettings::addressTimeoutSeconds, engine::reflect::NonNegative());
    t.Field("addressMaxBytes", &PublishingSettings::addressMaxBytes);
}
RIPOSTE_ASSET(PublishingSettings);

PublishingSettings& PublishingSettings::Of(engine::World& world) {
    if (PublishingSettings* loaded = world.GetSubsystem<engine::Assets>().Load<PublishingSettings>(kPath)) return *loaded;
    // The content has no settings file: one default set per thread's world is enough for that.
    thread_local PublishingSettings defaults;
    return defaults;
}

engine::WebRequestOptions PublishingSettings::AddressRequestOptions() const {
    engine::WebRequestOptions o;
    o.connectTimeoutSeconds = addressConnectSeconds;
    o.timeoutSeconds = addressTimeoutSeconds;
    // A negative limit becomes 0 before the cast; cast directly, -1 would turn into the largest
    // size_t.
    o.maxResponseBytes = static_cast<size_t>(std::max(0, addressMaxBytes));
    return o;
}

bool PublishingSettings::AddressHostIsValid() const {
    if (addressHost.empty() || addressHost.size() > 253) return false;
    return std::all_of(addressHost.begin(), addressHost.end(), [](char c) {
        // std::isalnum is undefined for negative values, which a plain char above 127 can be.
        const unsigned char u = static_cast<unsigned char>(c);
        // Colon and brackets admit a port or an IPv6 literal such as [::1]:8080, while '/', '@'
        // and '?' are refused.
        return std::isalnum(u) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

}  // namespace game
