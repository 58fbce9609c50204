/*
 * Turns JSON scene and template files into trees of game objects in two passes. The first walks
 * the JSON, creates objects and components, applies settings such as tag and transform, and queues
 * one field task for each component entry it accepts. The second, ApplyFields, fills in the
 * component fields from that queue, when "@Path" references have their targets to find.
 * BuildObject and ApplySettings call each other down through children and templates. Errors are
 * collected rather than ending the walk, and a build that added one returns no objects.
 */
#include "engine/assets/SceneBuilder.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

// Each list is both the set of keys ApplySettings accepts without an error and, in this order, the
// text shown when a key is unknown.
const std::vector<std::string_view> kObjectKeys = {"name", "tag", "layer", "active", "transform", "components", "children"};
const std::vector<std::string_view> kInstanceKeys = {"name", "tag", "layer", "active", "transform", "components",
                                                                   "children", "template", "overrides"};
const std::vector<std::string_view> kTemplateKeys = {"type", "name", "tag", "layer", "active", "transform", "components", "children"};
const std::vector<std::string_view> kOverrideKeys = {"tag", "layer", "active", "transform", "components"};

// Deeper trees than any rig needs are refused: the engine walks object trees recursively.
constexpr int kMaxObjectDepth = 32;

// Counts `o` itself as well as its ancestors: null gives 0, a root gives 1, a root's child gives
// 2.
int DepthOf(const GameObject* o) {
    int depth = 0;
    for (; o; o = o->parent()) ++depth;
    return depth;
}

std::string Join(const std::vector<std::string_view>& names) {
    std::string s;
    for (auto n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

std::string_view WithoutAssetPrefix(std::string_view path) {
    return path.starts_with("asset:") ? path.substr(6) : path;
}

// "@Path" from the roots of the scene being built.
class SceneScope final : public ObjectScope {
public:
    // The list is held by reference because it is still empty when the scope is made and fills up
    // as the scene is built.
    SceneScope(const std::vector<std::unique_ptr<GameObject>>& roots, std::string file) : roots_(roots), file_(std::move(file)) {}
    GameObject* FindObject(std::string_view path) const override {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // "Arena/Gate/Lock" picks the root "Arena", then looks for "Gate/Lock" below it. If two
        // roots share a name, the earlier one decides the result, even when the rest of the path
        // exists only in the later one.
        for (auto& r : roots_)
            if (r->name == first) return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
        return nullptr;
    }
    std::string Describe() const override { return "scene " + file_; }

private:
    const std::vector<std::unique_ptr<GameObject>>& roots_;
    std::string file_;
};

// "@Path" from the root of one template instance; "@." is the root.
class TemplateScope final : public ObjectScope {
public:
    TemplateScope(GameObject& root, std::string file) : root_(root), file_(std::move(file)) {}
    GameObject* FindObject(std::string_view path) const override {
        return path.empty() || path == "." ? &root_ : root_.Find(path);
    }
    std::string Describe() const override { return "template " + file_ + " (paths start below its root; \"@.\" is the root)"; }

private:
    GameObject& root_;
    std::string file_;
};

}  // namespace

SceneBuilder::SceneBuilder(World& world, Assets& assets, std::vector<LoadError>& errors)
    : world_(world), assets_(assets), errors_(errors) {}

SceneBuilder::~SceneBuilder() = default;

// Faults in the file are reported against the file itself through `own`. Field tasks keep pointers
// into the returned JSON, so it has to stay in place until ApplyFields has run.
const nlohmann::json* SceneBuilder::ReadFile(std::string_view path, std::string_view expectedType, LoadContext& ctx) {
    const nlohmann::json* json = assets_.ReadJson(path, errors_);
    if (json) {
        LoadContext own(std::string(path), errors_);
        std::string type;
        if (!json->is_object()) {
            own.Error(fmt::format("expected an object with \"type\": \"{}\"", expectedType));
            json = nullptr;
        } else if (!own.Require(*json, "type", type)) {
            json = nullptr;
        } else if (type != expectedType) {
            own.ErrorAt("type", fmt::format("expected \"{}\", got \"{}\"", expectedType, type));
            json = nullptr;
        }
    }
    // The place that refers to the file gets an error too. When BuildScene or BuildTemplate reads
    // its own file, both paths are equal and this second error is left out.
    if (!json && ctx.file != path) ctx.Error(fmt::format("{} did not load", PrintablePath(path)));
    return json;
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::BuildScene(std::string_view path) {
    // The caller's list may already hold errors, so failure is judged by growth from this size,
    // not by the list being non-empty.
    const size_t before = errors_.size();
    std::vector<std::unique_ptr<GameObject>> roots;
    LoadContext ctx(std::string(path), errors_);
    ctx.world = &world_;
    ctx.assets = &assets_;
    if (const nlohmann::json* json = ReadFile(path, "Scene", ctx)) {
        for (auto& [key, value] : json->items())
            if (key != "type" && key != "objects") ctx.ErrorAt(key, "unknown member of a scene (expected type, objects)");
        // Field tasks hold a raw pointer to the scope, so `scopes_` owns it. Each scope is a
        // separate allocation and does not move when more are added.
        scopes_.push_back(std::make_unique<SceneScope>(roots, std::string(path)));
        const Source src{std::string(path), scopes_.back().get()};
        auto it = json->find("objects");
        LoadContext::Step step(ctx, "objects");
        if (it == json->end() || !it->is_array()) {
            ctx.Error("expected the list of the scene's objects");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                LoadContext::Step each(ctx, i);
                std::unique_ptr<GameObject> root;
                BuildObject((*it)[i], nullptr, src, ctx, &root);
                if (root) roots.push_back(std::move(root));
            }
        }
        // Runs once all roots are in the list and before the errors are counted, so a bad field
        // value refuses the scene too.
        ApplyFields();
    }
    if (errors_.size() > before) {
        // A template used twice reports its faults twice: keep each message once.
        std::vector<LoadError> unique;
        for (size_t i = before; i < errors_.size(); ++i) {
            // File, JSON path and message must all agree. Two instances of a template with one bad
            // field give two equal errors and one is kept; the same message at two different paths
            // is kept twice.
            auto same = [&](const LoadError& e) { return e.file == errors_[i].file && e.path == errors_[i].path && e.message == errors_[i].message; };
            if (std::none_of(unique.begin(), unique.end(), same)) unique.push_back(errors_[i]);
        }
        errors_.resize(before);
        errors_.insert(errors_.end(), unique.begin(), unique.end());
        roots.clear();
    }
    return roots;
}

std::unique_ptr<GameObject> SceneBuilder::BuildTemplate(std::string_view path) {
    const size_t before = errors_.size();
    LoadContext ctx(std::string(path), errors_);
    ctx.world = &world_;
    ctx.assets = &assets_;
    const nlohmann::json* json = ReadFile(path, "Template", ctx);
    if (!json) return nullptr;
    std::unique_ptr<GameObject> root = world_.CreateTemplate("GameObject");
    scopes_.push_back(std::make_unique<TemplateScope>(*root, std::string(path)));
    openTemplates_.emplace_back(path);
    ApplySettings(*json, *root, Source{std::string(path), scopes_.back().get()}, ctx, kTemplateKeys);
    openTemplates_.pop_back();
    ApplyFields();
    if (errors_.size() > before) return nullptr;
    return root;
}

GameObject* SceneBuilder::BuildObject(const nlohmann::json& spec, GameObject* parent, const Source& src,
                                      LoadContext& ctx, std::unique_ptr<GameObject>* rootOut) {
    if (!spec.is_object()) {
        ctx.Error(fmt::format("expected an object {{ \"name\": …, \"components\": … }}, got {}", LoadContext::Show(spec)));
        return nullptr;
    }
    // A parent at level 31 may take a child at level 32, but a parent at level 32 may not. Depth
    // is measured in the built tree, so levels that come from templates count as well.
    if (DepthOf(parent) >= kMaxObjectDepth) {
        ctx.Error(fmt::format("objects nested deeper than {} levels", kMaxObjectDepth));
        return nullptr;
    }
    // `rootOut` must be given when `parent` is null. With a parent it is not touched, so
    // ApplySettings can pass null for it.
    auto make = [&](std::string name) -> GameObject& {
        if (parent) return world_.CreateObject(std::move(name), parent);
        *rootOut = world_.CreateTemplate(std::move(name));
        return **rootOut;
    };
    auto tmpl = spec.find("template");
    if (tmpl == spec.end()) {
        GameObject& o = make("GameObject");
        ApplySettings(spec, o, src, ctx, kObjectKeys);
        return &o;
    }

    GameObject& o = make("GameObject");
    std::string path;
    {
        LoadContext::Step step(ctx, "template");
        if (ReadValue(*tmpl, path, ctx)) {
            path = std::string(WithoutAssetPrefix(path));
            if (std::find(openTemplates_.begin(), openTemplates_.end(), path) != openTemplates_.end()) {
                ctx.Error(fmt::format("the template {} contains itself", path));
            } else if (const nlohmann::json* json = ReadFile(path, "Template", ctx)) {
                // A fresh context makes errors in here name the template file and paths within it,
                // not the file that uses the template.
                LoadContext own(path, errors_);
                own.world = &world_;
                own.assets = &assets_;
                // The scope starts at this instance, so two instances of one template each resolve
                // the template's "@Path" references to their own parts.
                scopes_.push_back(std::make_unique<TemplateScope>(o, path));
                // The path is listed only while its content is applied, so siblings may share a
                // template and only nesting is refused. If A contains B and B contains A, the
                // inner A is found in the list [A, B].
                openTemplates_.push_back(path);
                ApplySettings(*json, o, Source{path, scopes_.back().get()}, own, kTemplateKeys);
                openTemplates_.pop_back();
            }
        }
    }
    // Has to follow the template's settings, because the later write stays. Field tasks queue in
    // the same order: if the template sets a field to 100 and the instance sets it to 150,
    // ApplyFields ends with 150.
    ApplySettings(spec, o, src, ctx, kInstanceKeys);
    return &o;
}

// Keys that are absent leave the object as it is, which lets one method fill a new object, adjust
// an instance and patch a part. `allowed` decides only what is reported: a key outside it is still
// applied if it is handled below, and the error makes the build fail.
void SceneBuilder::ApplySettings(const nlohmann::json& spec, GameObject& object, const Source& src, LoadContext& ctx,
                                 const std::vector<std::string_view>& allowed) {
    if (!spec.is_object()) {
        ctx.Error(fmt::format("expected an object, got {}", LoadContext::Show(spec)));
        return;
    }
    for (auto& [key, value] : spec.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            ctx.ErrorAt(key, fmt::format("unknown member of an object (expected {})", Join(allowed)));

    ctx.Read(spec, "name", object.name);
    if (std::string tag; spec.contains("tag") && ctx.Read(spec, "tag", tag)) {
        if (world_.project.IsTag(tag)) object.tag = tag;
        else ctx.ErrorAt("tag", fmt::format("expected a tag of the project, \"{}\" is none", tag));
    }
    if (auto it = spec.find("layer"); it != spec.end()) {
        LoadContext::Step step(ctx, "layer");
        if (it->is_string()) {
            int layer = world_.project.NameToLayer(it->get<std::string>());
            if (layer >= 0) object.layer = layer;
            else ctx.Error(fmt::format("expected a layer of the project, \"{}\" is none", it->get<std::string>()));
        } else {
            int layer = 0;
            if (ReadValue(*it, layer, ctx)) {
                if (layer >= 0 && layer < ProjectSettings::kLayerCount) object.layer = layer;
                else ctx.Error(fmt::format("expected a layer name or index 0 to 31, got {}", layer));
            }
        }
    }
    // Starts from the current state, so a spec without "active" changes nothing.
    if (bool active = object.activeSelf(); ctx.Read(spec, "active", active)) object.SetActive(active);
    if (auto it = spec.find("transform"); it != spec.end()) {
        LoadContext::Step step(ctx, "transform");
        if (!it->is_object()) {
            ctx.Error(fmt::format("expected {{ \"position\", \"rotation\", \"scale\" }}, got {}", LoadContext::Show(*it)));
        } else {
            for (auto& [key, value] : it->items())
                if (key != "position" && key != "rotation" && key != "scale")
                    ctx.ErrorAt(key, "unknown member of a transform (expected position, rotation, scale)");
            ctx.Read(*it, "position", object.transform.localPosition);
            ctx.Read(*it, "rotation", object.transform.localRotation);
            ctx.Read(*it, "scale", object.transform.localScale);
        }
    }
    if (auto it = spec.find("components"); it != spec.end()) {
        LoadContext::Step step(ctx, "components");
        ApplyComponents(*it, object, src, ctx);
    }
    // These are built in addition to children the template already made, not in their place.
    if (auto it = spec.find("children"); it != spec.end()) {
        LoadContext::Step step(ctx, "children");
        if (!it->is_array()) {
            ctx.Error(fmt::format("expected a list of objects, got {}", LoadContext::Show(*it)));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                LoadContext::Step each(ctx, i);
                BuildObject((*it)[i], &object, src, ctx, nullptr);
            }
        }
    }
    // Comes last because a part can be found only once the children exist, both the template's and
    // those added just above.
    if (auto it = spec.find("overrides"); it != spec.end()) {
        LoadContext::Step step(ctx, "overrides");
        if (!it->is_object()) {
            ctx.Error(fmt::format("expected {{ \"Part/Path\": {{ … }} }}, got {}", LoadContext::Show(*it)));
        } else {
            for (auto& [partPath, part] : it->items()) {
                LoadContext::Step each(ctx, partPath);
                GameObject* target = partPath == "." ? &object : object.Find(partPath);
                if (!target) ctx.Error(fmt::format("expected a part of the instance, it has no \"{}\"", partPath));
                else ApplySettings(part, *target, src, ctx, kOverrideKeys);
            }
        }
    }
}

void SceneBuilder::ApplyComponents(const nlohmann::json& components, GameObject& object, const Source& src, LoadContext& ctx) {
    if (components.is_object()) {
        for (auto& [typeName, fields] : components.items()) {
            LoadContext::Step step(ctx, typeName);
            AddComponent(typeName, fields, object, src, ctx, true);
        }
    } else if (components.is_array()) {
        for (size_t i = 0; i < components.size(); ++i) {
            LoadContext::Step step(ctx, i);
            std::string typeName;
            if (!components[i].is_object()) ctx.Error(fmt::format("expected {{ \"type\": \"Component\", …fields… }}, got {}", LoadContext::Show(components[i])));
            else if (ctx.Require(components[i], "type", typeName)) AddComponent(typeName, components[i], object, src, ctx, false);
        }
    } else {
        ctx.Error(fmt::format("expected {{ \"Component\": {{ …fields… }} }}, got {}", LoadContext::Show(components)));
    }
}

void SceneBuilder::AddComponent(std::string_view typeName, const nlohmann::json& fields, GameObject& object,
                                const Source& src, LoadContext& ctx, bool reuse) {
    const reflect::TypeInfo* type = reflect::Registry::Instance().Find(typeName);
    // A type that is registered but has no `create` cannot be made as a component, and gets a
    // message of its own.
    if (!type || !type->create) {
        ctx.Error(type ? fmt::format("expected a component type, \"{}\" is not one", typeName)
                       : fmt::format("unknown component type \"{}\"", typeName));
        return;
    }
    // The object form adjusts a component that a template has already added. The list form does
    // not look for one, so naming a type the template has gives the object a second component of
    // that type.
    Component* component = reuse ? object.GetComponent(typeName) : nullptr;
    if (!component) component = &object.AddComponent(type->create());
    // The JSON path is saved as text, because the steps that form it have ended by the time the
    // fields are read.
    tasks_.push_back(FieldTask{type, component, &fields, src.file, ctx.path(), src.scope, !reuse});
}

void SceneBuilder::ApplyFields() {
    // Taking the tasks out leaves the builder ready for another build. The contents of a
    // moved-from vector are unspecified, hence the explicit clear.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks) {
        LoadContext ctx(task.file, errors_, task.path);
        ctx.world = &world_;
        ctx.assets = &assets_;
        // The scope belongs to the file the fields were written in, not to the component: fields a
        // scene sets on a template's component look up "@Path" from the scene's roots.
        ctx.scope = task.scope;
        if (task.listed) reflect::ReadFields(*task.type, task.type->fromComponent(*task.component), *task.fields, ctx, {"type"});
        else reflect::ReadFields(*task.type, task.type->fromComponent(*task.component), *task.fields, ctx);
    }
}

}  // namespace engine
