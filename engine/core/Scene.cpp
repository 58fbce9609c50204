/*
 * Looks up objects by path; the first root with the leading name decides, even if the rest is
 * absent there.
 */
#include "engine/core/Scene.hpp"

namespace engine {

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name == rootName) return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace engine
