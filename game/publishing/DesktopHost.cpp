/*
 * Answers host calls from a content file and queues each reply through HostSystem::Post, so a
 * caller never gets its answer inside the call itself. Label requests post the stored value to the
 * object and callback they name. "Policy" posts to the DesktopHostScreens object, whose operation
 * then loads the panel's template and instantiates it. Both classes load the content by the same
 * path and do nothing when it is null.
 */
#include "game/publishing/DesktopHost.hpp"

#include "engine/assets/Asset.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/publishing/PolicyPanel.hpp"

#include <nlohmann/json.hpp>

namespace game {

RIPOSTE_ASSET(DesktopHostContent);

RIPOSTE_REFLECT(DesktopHostScreens, t) { t.Operation("Policy", &DesktopHostScreens::Policy); }

std::unique_ptr<DesktopHostContent> DesktopHostContent::Load(const nlohmann::json& json, engine::LoadContext& ctx) {
    auto content = std::make_unique<DesktopHostContent>();
    // An unknown member is reported and reading goes on, so one load can report several mistakes.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "type" && it.key() != "labels" && it.key() != "policyPanel") ctx.ErrorAt(it.key(), "unknown member");
    auto labels = json.find("labels");
    if (labels == json.end() || !labels->is_object()) {
        ctx.ErrorAt("labels", "expected an object of label methods and their values");
    } else {
        for (auto it = labels->begin(); it != labels->end(); ++it) {
            if (!it->is_string()) {
                engine::LoadContext::Step step(ctx, "labels");
                ctx.ErrorAt(it.key(), "expected a string");
                continue;
            }
            content->labels[it.key()] = it->get<std::string>();
        }
    }
    // The template check needs both a path that was read and an asset system in the context;
    // otherwise it is skipped.
    if (ctx.Require(json, "policyPanel", content->policyPanel) && ctx.assets)
        ctx.assets->HasFile(content->policyPanel, "Template", ctx);
    return content;
}

DesktopHost::DesktopHost(engine::World& world)
    : world_(world), content_(world.GetSubsystem<engine::Assets>().Load<DesktopHostContent>(DesktopHostContent::kPath)) {}

// True means that the message was queued, not that the panel is up.
bool DesktopHost::Call(std::string_view method) {
    if (method != "Policy") return false;  // adverts, more games, data clearing: none on a desktop
    // The message below is addressed by object name, so its receiver is created first. It survives
    // scene loads, and later calls find it instead of adding another.
    engine::GameObject* screens = world_.Find(DesktopHostScreens::kObjectName);
    if (!screens) {
        screens = &world_.CreateObject(DesktopHostScreens::kObjectName);
        world_.DontDestroyOnLoad(*screens);
        screens->AddComponent<DesktopHostScreens>();
    }
    // A phone host shows its screens between frames; so does this one.
    world_.GetSubsystem<engine::HostSystem>().Post(DesktopHostScreens::kObjectName, "Policy");
    return true;
}

// The sent value is ignored. With no content or no such label the result is false and nothing is
// posted, so the asking element gets no callback.
bool DesktopHost::Call(std::string_view method, std::string_view object, std::string_view callback, std::string_view) {
    if (!content_) return false;
    auto it = content_->labels.find(method);
    if (it == content_->labels.end()) return false;
    world_.GetSubsystem<engine::HostSystem>().Post(std::string(object), std::string(callback), it->second);
    return true;
}

void DesktopHostScreens::Policy() {
    // A request that arrives while a panel is up ends here, so repeated clicks do not stack
    // panels.
    if (world().FindObjectOfType<PolicyPanel>()) return;
    auto* content = world().GetSubsystem<engine::Assets>().Load<DesktopHostContent>(DesktopHostContent::kPath);
    if (!content) return;
    // Load errors are collected here and logged only when no template comes back.
    std::vector<engine::LoadError> errors;
    engine::LoadContext ctx(content->policyPanel, errors);
    engine::GameObject* panel = world().GetSubsystem<engine::Assets>().LoadTemplate(content->policyPanel, ctx);
    if (!panel) {
        engine::Assets::LogErrors(errors);
        return;
    }
    world().Instantiate(*panel);
}

}  // namespace game
