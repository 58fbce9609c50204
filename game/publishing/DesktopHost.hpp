#pragma once
// DesktopHost: the host of the desktop game, behind the same calls as the phone's. It fills the
// publisher labels from content (content/publishing/desktop_host.json: the game's name and the
// contact mail shown, account deletion and more games hidden with "-1", since a desktop copy has
// no account and no store) and opens the privacy policy shipped in content in a panel of the game
// for "Policy". There are no adverts on a desktop: every advert method fails, so no rewarded
// video is ever granted. Its answers come back as host callbacks in the next Messages phase, as
// a phone host's do, so they are traced the same way.
//
// DesktopHostScreens is the persistent object "DesktopHost" that the host's "Policy" call
// reaches: it puts the policy panel (content/templates/publishing/policy_panel.json) up.
#include "engine/core/Component.hpp"
#include "engine/host/Host.hpp"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {
class LoadContext;
class World;
}  // namespace engine

namespace game {

/// What the desktop host answers: a value for each label method ("SetGameName": "Riposte").
struct DesktopHostContent {
    std::map<std::string, std::string, std::less<>> labels;
    std::string policyPanel;  // content path of the panel's template

    static constexpr const char* kPath = "publishing/desktop_host.json";
    /// {"labels": {"SetGameName": "…", …}, "policyPanel": "templates/…json"}
    static std::unique_ptr<DesktopHostContent> Load(const nlohmann::json& json, engine::LoadContext& ctx);
};

class DesktopHost final : public engine::Host {
public:
    explicit DesktopHost(engine::World& world);

    /// "Policy" opens the policy panel; every other method is missing on a desktop.
    bool Call(std::string_view method) override;
    /// Label requests answer on `callback` of `object` with the content's value.
    bool Call(std::string_view method, std::string_view object, std::string_view callback, std::string_view value) override;

private:
    engine::World& world_;
    const DesktopHostContent* content_;
};

class DesktopHostScreens : public engine::Component {
    RIPOSTE_COMPONENT(DesktopHostScreens)
public:
    static constexpr const char* kObjectName = "DesktopHost";
    /// Opens the policy panel unless one is up.
    void Policy();
};

}  // namespace game
