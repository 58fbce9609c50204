#pragma once
// SceneBuilder: turns scene and template files into object trees.
//
// A scene file:     { "type": "Scene", "objects": [ object, … ] }
// A template file:  { "type": "Template", …one object… }
// An object:        { "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//                     "transform": { "position": [x, y], "rotation": degrees, "scale": [x, y] },
//                     "components": { "Data": { "maxHealth": 100, … }, … },
//                     "children": [ object, … ] }
// An instance of a template adds "template": "templates/player.json" and may change the copy:
// its own name, tag, layer, active, transform and components (fields set here win over the
// template's; a component type the template lacks is added), more "children", and
// "overrides": { "Body/SlashBox": { tag, layer, active, transform, components } } for parts.
// "components" may also be a list [ { "type": "BoxCollider2D", …fields… }, … ] when an object
// carries two components of one type.
//
// "@Path" references in a scene are looked up from the scene's roots; in a template, from the
// template's root ("@." is the root itself). Fields are set once every object exists, so
// references may point forward. Nothing wakes here: the caller places the roots.
#include "engine/reflect/LoadContext.hpp"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;
class Component;
class GameObject;
class World;

namespace reflect {
struct TypeInfo;
}

class SceneBuilder {
public:
    SceneBuilder(World& world, Assets& assets, std::vector<LoadError>& errors);
    ~SceneBuilder();

    /// The roots of the scene file at `path`, in file order; empty after reporting errors (a scene
    /// with any error is refused whole).
    std::vector<std::unique_ptr<GameObject>> BuildScene(std::string_view path);
    /// The object tree of the template file at `path` (never active), or null after reporting.
    std::unique_ptr<GameObject> BuildTemplate(std::string_view path);

private:
    struct FieldTask {
        const reflect::TypeInfo* type;
        Component* component;
        const nlohmann::json* fields;
        std::string file;
        std::string path;
        const ObjectScope* scope;
        bool listed;  // written in the list form, whose entries carry "type"
    };
    struct Source {
        std::string file;
        const ObjectScope* scope;
    };

    // A child of `parent`, or (no parent) a new root handed out through `rootOut`.
    GameObject* BuildObject(const nlohmann::json& spec, GameObject* parent, const Source& src, LoadContext& ctx,
                            std::unique_ptr<GameObject>* rootOut);
    // Object settings common to plain objects, instances and overrides.
    void ApplySettings(const nlohmann::json& spec, GameObject& object, const Source& src, LoadContext& ctx,
                       const std::vector<std::string_view>& allowed);
    void ApplyComponents(const nlohmann::json& components, GameObject& object, const Source& src, LoadContext& ctx);
    void AddComponent(std::string_view typeName, const nlohmann::json& fields, GameObject& object, const Source& src,
                      LoadContext& ctx, bool reuse);
    void ApplyFields();
    // The file at `path` when it is an object of "type" `expectedType`; reports otherwise.
    const nlohmann::json* ReadFile(std::string_view path, std::string_view expectedType, LoadContext& ctx);

    World& world_;
    Assets& assets_;
    std::vector<LoadError>& errors_;
    std::vector<FieldTask> tasks_;
    std::deque<std::unique_ptr<ObjectScope>> scopes_;
    std::vector<std::string> openTemplates_;  // guards against a template that contains itself
};

}  // namespace engine
