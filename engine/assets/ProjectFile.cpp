/*
 * Reads the project file into a local ProjectSettings and hands it over only when no fault was
 * found. LoadProjectSettings goes through the members one by one, with a helper each for scenes,
 * layers and collisions, and mostly carries on after a fault so that one run reports as many as
 * possible. Layers must be read before collisions, which look layer names up in the same local
 * settings. Once the settings are handed over, the listed scene files are checked as well.
 */
#include "engine/assets/ProjectFile.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/ProjectSettings.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

void ReadScenes(const nlohmann::json& list, ProjectSettings& p, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.Error("expected the list of built scenes");
        return;
    }
    p.scenes.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Step step(ctx, i);
        SceneEntry e;
        // The index is the position in the file's list, so an entry skipped for a fault does not
        // shift the ones after it.
        e.buildIndex = static_cast<int>(i);
        if (!list[i].is_object()) {
            ctx.Error("expected { \"name\": …, \"path\": … }");
            continue;
        }
        for (auto& [key, value] : list[i].items())
            if (key != "name" && key != "path") ctx.ErrorAt(key, "unknown member of a scene entry (expected name, path)");
        if (!ctx.Require(list[i], "name", e.name) || !ctx.Require(list[i], "path", e.path)) continue;
        // Looked up before the entry is added, otherwise each scene would find itself.
        if (p.FindScene(e.name)) ctx.ErrorAt("name", fmt::format("the scene name \"{}\" is listed twice", e.name));
        p.scenes.push_back(std::move(e));
    }
}

void ReadLayers(const nlohmann::json& list, ProjectSettings& p, LoadContext& ctx) {
    std::vector<std::string> names;
    if (!ReadValue(list, names, ctx)) return;
    // The size test also protects the copy below, which would otherwise run past the fixed array
    // of layers; the test for an empty list must come before names[0].
    if (names.size() > ProjectSettings::kLayerCount || names.empty() || names[0] != "Default") {
        ctx.Error("expected up to 32 layer names, the first being \"Default\"");
        return;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // Searches only the names in front of position i, so the second of a pair is the one
        // reported. Empty names mark unused slots and may repeat: in "Default", "Ground", "",
        // "Ground" only index 3 is a fault.
        if (!names[i].empty() && std::find(names.begin(), names.begin() + static_cast<long>(i), names[i]) != names.begin() + static_cast<long>(i)) {
            LoadContext::Step step(ctx, i);
            ctx.Error(fmt::format("the layer \"{}\" is named twice", names[i]));
        }
    }
    // Clears every slot first, so that positions beyond a short list end up unnamed instead of
    // keeping an earlier name.
    p.layers.fill("");
    std::copy(names.begin(), names.end(), p.layers.begin());
}

// Works in two stages: all rows are turned into masks first, and only then are pairs switched off
// and compared, so the order of the rows does not matter.
void ReadCollisions(const nlohmann::json& rows, ProjectSettings& p, LoadContext& ctx) {
    if (!rows.is_object()) {
        ctx.Error("expected { \"Layer\": [ layers it touches ], … }");
        return;
    }
    std::vector<std::pair<int, LayerMask>> listed;
    for (auto& [name, row] : rows.items()) {
        LoadContext::Step step(ctx, name);
        int layer = p.NameToLayer(name);
        if (layer < 0) {
            ctx.Error(fmt::format("expected a layer of the project, \"{}\" is none", name));
            continue;
        }
        // Names are those of the layers just read, not of the world's current project.
        std::vector<std::string> names;
        if (!ReadValue(row, names, ctx)) continue;
        LayerMask mask;
        for (size_t i = 0; i < names.size(); ++i) {
            int other = p.NameToLayer(names[i]);
            LoadContext::Step each(ctx, i);
            // Each layer is one bit of the mask: a name at layer 3 adds 1u << 3, which is 8.
            if (other < 0) ctx.Error(fmt::format("expected a layer of the project, \"{}\" is none", names[i]));
            else mask.bits |= 1u << other;
        }
        listed.emplace_back(layer, mask);
    }
    // Pairs are only ever switched off here, so whatever no row excludes keeps the setting it had.
    // The loop covers all layers, unnamed ones included.
    for (auto& [layer, mask] : listed)
        for (int other = 0; other < ProjectSettings::kLayerCount; ++other)
            if (!mask.Contains(other)) p.SetLayersCollide(layer, other, false);
    // Reports a pair from the side that lists the other. If "Ground" lists "Player" but the row of
    // "Player" leaves out "Ground", the fault is filed under "Ground". A layer without a row of
    // its own is not in `listed` and cannot conflict.
    for (auto& [a, maskA] : listed)
        for (auto& [b, maskB] : listed)
            if (maskA.Contains(b) && !maskB.Contains(a)) {
                ctx.ErrorAt(std::string(p.LayerToName(a)),
                            fmt::format("\"{}\" touches \"{}\" but \"{}\" does not list \"{}\"", p.LayerToName(a),
                                        p.LayerToName(b), p.LayerToName(b), p.LayerToName(a)));
            }
}

}  // namespace

bool LoadProjectSettings(Assets& assets, std::string_view path, ProjectSettings& out, std::vector<LoadError>& errors) {
    // The caller's list may already hold errors, so success is measured by growth, not by the list
    // being empty.
    const size_t before = errors.size();
    const nlohmann::json* json = assets.ReadJson(path, errors);
    if (!json) return false;
    LoadContext ctx(std::string(path), errors);
    ctx.world = &assets.world();
    ProjectSettings p;
    std::string type;
    if (!json->is_object()) {
        ctx.Error("expected the project object");
        return false;
    }
    ctx.Require(*json, "type", type);
    // A wrong type is reported without returning, so the remaining members are still examined in
    // the same run.
    if (!type.empty() && type != "Project") ctx.ErrorAt("type", fmt::format("expected \"Project\", got \"{}\"", type));
    for (auto& [key, value] : json->items())
        if (key != "type" && key != "scenes" && key != "tags" && key != "layers" && key != "collisions" && key != "queriesHitTriggers" &&
            key != "inputActions")
            ctx.ErrorAt(key, "unknown member of the project (expected type, scenes, tags, layers, collisions, queriesHitTriggers, "
                             "inputActions)");
    if (auto it = json->find("scenes"); it != json->end()) {
        LoadContext::Step step(ctx, "scenes");
        ReadScenes(*it, p, ctx);
    }
    if (std::vector<std::string> tags; ctx.Read(*json, "tags", tags)) {
        LoadContext::Step step(ctx, "tags");
        for (size_t i = 0; i < tags.size(); ++i) {
            // The search for repeats must come before IsTag: the first "Player" has been added to
            // `p` by then, so IsTag would accept the second one silently.
            if (std::find(tags.begin(), tags.begin() + static_cast<long>(i), tags[i]) != tags.begin() + static_cast<long>(i))
                ctx.ErrorAt(std::to_string(i), fmt::format("the tag \"{}\" is named twice", tags[i]));
            else if (!p.IsTag(tags[i]))  // the built-in ones ("Untagged", …) may be listed
                p.tags.push_back(tags[i]);
        }
    }
    if (auto it = json->find("layers"); it != json->end()) {
        LoadContext::Step step(ctx, "layers");
        ReadLayers(*it, p, ctx);
    }
    if (auto it = json->find("collisions"); it != json->end()) {
        LoadContext::Step step(ctx, "collisions");
        ReadCollisions(*it, p, ctx);
    }
    ctx.Read(*json, "queriesHitTriggers", p.queriesHitTriggers);
    ctx.Read(*json, "inputActions", p.inputActions);
    // The point of no return: up to here `out` is untouched, and a single fault in any member
    // discards the whole of `p`.
    if (errors.size() > before) return false;
    out = std::move(p);
    // Every listed scene must be there, or the game would fail the first time it opens one. The
    // settings are kept all the same, so that a content check can read the scenes against them.
    for (size_t i = 0; i < out.scenes.size(); ++i) {
        // The nested steps place a fault at the "path" of the entry concerned, such as scenes, 2,
        // path for the third scene.
        LoadContext::Step scenes(ctx, "scenes");
        LoadContext::Step entry(ctx, i);
        LoadContext::Step at(ctx, "path");
        assets.HasFile(out.scenes[i].path, "Scene", ctx);
    }
    return errors.size() == before;
}

}  // namespace engine
