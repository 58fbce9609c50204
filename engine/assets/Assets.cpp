#include "engine/assets/Assets.hpp"

#include "engine/assets/SceneBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine {

Assets::Assets(World& world) : Subsystem(world), root_(RIPOSTE_SOURCE_CONTENT) {}

Assets::~Assets() = default;

const nlohmann::json* Assets::ReadJson(std::string_view path, std::vector<LoadError>& errors) {
    auto it = documents_.find(path);
    if (it == documents_.end()) {
        Document doc;
        std::ifstream in(root_ / std::filesystem::path(path), std::ios::binary);
        if (!in) {
            doc.errors.push_back({std::string(path), "", fmt::format("no such content file (looked in {})", root_.string())});
        } else {
            std::stringstream text;
            text << in.rdbuf();
            try {
                doc.json = nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
            } catch (const nlohmann::json::parse_error& e) {
                doc.errors.push_back({std::string(path), "", fmt::format("not valid JSON: {}", e.what())});
            }
        }
        it = documents_.emplace(std::string(path), std::move(doc)).first;
    }
    if (!it->second.errors.empty()) {
        errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
        return nullptr;
    }
    return &it->second.json;
}

AssetSource::Ref Assets::LoadAsset(std::string_view path, LoadContext& ctx) {
    auto it = assets_.find(path);
    if (it == assets_.end()) {
        it = assets_.emplace(std::string(path), Entry{}).first;
        Entry& e = it->second;
        e.loading = true;
        LoadContext own(std::string(path), e.errors);
        own.world = &world();
        own.assets = this;
        if (const nlohmann::json* json = ReadJson(path, e.errors)) {
            std::string typeName;
            const AssetType* type = nullptr;
            if (!json->is_object() || !json->contains("type")) {
                own.Error("expected an asset: an object with a \"type\"");
            } else if (own.Require(*json, "type", typeName) && !(type = AssetTypes::Instance().Find(typeName))) {
                own.ErrorAt("type", fmt::format("expected a registered asset type, \"{}\" is none", typeName));
            }
            if (type) {
                std::shared_ptr<void> made = type->load(*json, own);
                if (made && e.errors.empty()) {
                    e.object = std::move(made);
                    e.type = type->type;
                } else if (e.errors.empty()) {
                    own.Error("the " + type->name + " could not be made");
                }
            }
        }
        e.loading = false;
    }
    Entry& e = it->second;
    if (e.loading) {
        ctx.Error(fmt::format("asset:{} refers back to itself", path));
        return {};
    }
    if (!e.object) {
        ctx.errors->insert(ctx.errors->end(), e.errors.begin(), e.errors.end());
        ctx.Error(fmt::format("asset:{} did not load", path));
        return {};
    }
    return {e.object.get(), e.type};
}

GameObject* Assets::LoadTemplate(std::string_view path, LoadContext& ctx) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        it = templates_.emplace(std::string(path), Template{}).first;
        Template& t = it->second;
        t.loading = true;
        SceneBuilder builder(world(), *this, t.errors);
        t.root = builder.BuildTemplate(path);
        t.loading = false;
    }
    Template& t = it->second;
    if (t.loading) {
        ctx.Error(fmt::format("asset:{} refers back to itself", path));
        return nullptr;
    }
    if (!t.root) {
        ctx.errors->insert(ctx.errors->end(), t.errors.begin(), t.errors.end());
        ctx.Error(fmt::format("asset:{} did not load", path));
        return nullptr;
    }
    return t.root.get();
}

bool Assets::HasFile(std::string_view path, std::string_view type, LoadContext& ctx) {
    std::vector<LoadError> errors;
    const nlohmann::json* json = ReadJson(path, errors);
    bool ok = json && json->is_object() && json->contains("type") && (*json)["type"] == type;
    if (!ok) ctx.Error(fmt::format("expected a {} file, {}", type, errors.empty() ? fmt::format("{} is not one", path) : errors.front().ToString()));
    return ok;
}

void Assets::LogErrors(const std::vector<LoadError>& errors) {
    for (auto& e : errors) Log::Error(e.ToString());
}

}  // namespace engine
