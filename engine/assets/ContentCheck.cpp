/*
 * Loads a whole content folder to gather its faults in one report. The project settings come
 * first, since scenes are checked against them; then each JSON file is sent by its "type" to the
 * scene builder, the template loader or the asset loader. All of them add to one error list, which
 * is thinned out at the end.
 */
#include "engine/assets/ContentCheck.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneBuilder.hpp"
#include "engine/core/World.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {
constexpr std::string_view kProjectFile = "project.json";

// Sorted, because directory iteration has no fixed order and the report should not vary between
// runs. The relative paths use "/" on every platform, the form in which content files name each
// other.
std::vector<std::string> JsonFiles(const std::filesystem::path& root, std::vector<LoadError>& errors) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            out.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    if (ec) errors.push_back({root.string(), "", "cannot read the content folder: " + ec.message()});
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

ContentReport CheckContent(World& world) {
    Assets& assets = world.GetSubsystem<Assets>();
    ContentReport report;
    std::vector<LoadError> errors;

    // The project first (with its scene list): scenes check their tags and layers against it.
    LoadProjectSettings(assets, kProjectFile, world.project, errors);
    {
        LoadContext ctx(std::string(kProjectFile), errors);
        LoadContext::Step input(ctx, "inputActions");
        assets.HasFile(world.project.inputActions, "InputActionDefinition", ctx);
    }

    for (const std::string& file : JsonFiles(assets.contentRoot(), errors)) {
        // Counted before the project file is skipped, so the total includes it.
        ++report.files;
        if (file == kProjectFile) continue;
        const nlohmann::json* json = assets.ReadJson(file, errors);
        if (!json) continue;
        LoadContext ctx(file, errors);
        ctx.world = &world;
        ctx.assets = &assets;
        std::string type;
        if (!json->is_object() || !json->contains("type")) {
            ctx.Error("expected an object with a \"type\" (Scene, Template or an asset type)");
        } else if (ctx.Require(*json, "type", type) && type == "Scene") {
            // The scene built here is not kept; the check is after the errors alone.
            SceneBuilder(world, assets, errors).BuildScene(file);
        } else if (type == "Template") {
            assets.LoadTemplate(file, ctx);
        } else if (!type.empty()) {
            assets.LoadAsset(file, ctx);
        }
    }

    // A file that failed is also named by the note at its own check; a template or asset that
    // several files use reports the same faults more than once.
    for (auto& e : errors) {
        // Drops only the note a file makes about itself. If a.json fails and b.json uses it, the
        // note filed under b.json stays, as it shows who is affected.
        if (e.message == fmt::format("asset:{} did not load", e.file)) continue;
        auto same = [&](const LoadError& o) { return o.file == e.file && o.path == e.path && o.message == e.message; };
        if (std::none_of(report.errors.begin(), report.errors.end(), same)) report.errors.push_back(e);
    }
    return report;
}

}  // namespace engine
