#include "engine/assets/Wiring.hpp"

#include "engine/assets/Assets.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

std::string Connection::ToString() const {
    return fmt::format("{} {}.{} → {} {}.{}", source, component, event, target, targetComponent, operation);
}

namespace {

using nlohmann::json;

std::string_view WithoutPrefix(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix) ? s.substr(prefix.size()) : s;
}

std::string Join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

class WiringReader {
public:
    WiringReader(Assets& assets, std::vector<LoadError>& errors) : assets_(assets), errors_(errors) {}

    std::vector<Connection> Scene(std::string_view path) {
        const json* scene = assets_.ReadJson(path, errors_);
        if (!scene || !scene->is_object()) return {};
        if (auto objects = scene->find("objects"); objects != scene->end() && objects->is_array())
            for (size_t i = 0; i < objects->size(); ++i)
                Object((*objects)[i], "", Where{std::string(path), fmt::format("/objects/{}", i), ""});
        return std::move(connections_);
    }

private:
    // The file being read, the JSON path of the object in it, and the scene path that "@."
    // means there (empty in the scene itself, where paths start at the scene's roots).
    struct Where {
        std::string file;
        std::string path;
        std::string root;
        bool inTemplate = false;
    };

    void Object(const json& spec, const std::string& parent, const Where& where) {
        if (!spec.is_object()) return;
        std::string name = spec.value("name", std::string());
        const json* tmpl = nullptr;
        std::string tmplPath;
        if (auto t = spec.find("template"); t != spec.end() && t->is_string()) {
            tmplPath = std::string(WithoutPrefix(t->get<std::string>(), "asset:"));
            if (std::find(open_.begin(), open_.end(), tmplPath) == open_.end()) tmpl = assets_.ReadJson(tmplPath, errors_);
            if (tmpl && !tmpl->is_object()) tmpl = nullptr;
            if (name.empty() && tmpl) name = tmpl->value("name", std::string());
        }
        if (name.empty()) name = "GameObject";
        const std::string self = Join(parent, name);
        if (tmpl) {
            // The template's own connections, its paths below the instance; the instance's
            // settings below replace any list they set again.
            open_.push_back(tmplPath);
            Settings(*tmpl, self, Where{tmplPath, "", self, true});
            open_.pop_back();
        }
        Settings(spec, self, where);
        if (auto overrides = spec.find("overrides"); overrides != spec.end() && overrides->is_object())
            for (auto& [part, settings] : overrides->items())
                Settings(settings, part == "." ? self : Join(self, part), Where{where.file, where.path + "/overrides/" + part, where.root, where.inTemplate},
                         false);
    }

    void Settings(const json& spec, const std::string& self, const Where& where, bool withChildren = true) {
        if (!spec.is_object()) return;
        if (auto components = spec.find("components"); components != spec.end() && components->is_object())
            for (auto& [type, fields] : components->items())
                if (fields.is_object())
                    for (auto& [field, value] : fields.items())
                        // An empty list clears the connections a template made (an empty list of
                        // anything else has none to clear).
                        if (IsConnectionList(value) || (value.is_array() && value.empty()))
                            List(self, type, field, value, where, where.path + "/components/" + type + "/" + field);
        if (!withChildren) return;
        if (auto children = spec.find("children"); children != spec.end() && children->is_array())
            for (size_t i = 0; i < children->size(); ++i)
                Object((*children)[i], self, Where{where.file, fmt::format("{}/children/{}", where.path, i), where.root, where.inTemplate});
    }

    static bool IsConnectionList(const json& value) {
        if (!value.is_array() || value.empty()) return false;
        return std::all_of(value.begin(), value.end(), [](const json& h) { return h.is_object() && h.contains("operation"); });
    }

    void List(const std::string& self, const std::string& type, const std::string& field, const json& list, const Where& where,
              const std::string& path) {
        // A list set again replaces the one before, as loading does.
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                          [&](const Connection& c) { return c.source == self && c.component == type && c.event == field; }),
                           connections_.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const json& h = list[i];
            Connection c{self, type, field, Target(h.value("target", std::string()), where), h.value("component", std::string()),
                         h.value("operation", std::string()), where.file, fmt::format("{}/{}", path, i)};
            connections_.push_back(std::move(c));
        }
    }

    // "@Path" below the scene's roots, or below the template's root in a template ("@." is the
    // root); asset references stay as written.
    static std::string Target(const std::string& written, const Where& where) {
        if (written.starts_with("asset:")) return written;
        std::string_view path = WithoutPrefix(written, "@");
        if (!where.inTemplate) return std::string(path);
        if (path == ".") return where.root;
        return Join(where.root, std::string(path));
    }

    Assets& assets_;
    std::vector<LoadError>& errors_;
    std::vector<std::string> open_;  // templates being read, so one that contains itself ends
    std::vector<Connection> connections_;
};

}  // namespace

std::vector<Connection> SceneWiring(Assets& assets, std::string_view scene, std::vector<LoadError>& errors) {
    return WiringReader(assets, errors).Scene(scene);
}

}  // namespace engine
