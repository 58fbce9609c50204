/*
 * Keeps the process-wide table of asset types, searched by name or by C++ type. RegisterAsset
 * fills it through Add.
 */
#include "engine/assets/Asset.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Built on first call, so static registrations in other source files can use it in whatever order
// they run.
AssetTypes& AssetTypes::Instance() {
    static AssetTypes types;
    return types;
}

void AssetTypes::Add(AssetType type) {
    if (Find(type.name) || Find(type.type)) {
        std::fprintf(stderr, "riposte: the asset type \"%s\" is registered twice\n", type.name.c_str());
        std::abort();
    }
    // Each entry has its own allocation, so pointers from Find survive growth of the vector.
    types_.push_back(std::make_unique<AssetType>(std::move(type)));
}

const AssetType* AssetTypes::Find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const AssetType* AssetTypes::Find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const AssetType*> AssetTypes::All() const {
    std::vector<const AssetType*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
