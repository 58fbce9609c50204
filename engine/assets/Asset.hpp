#pragma once
// Registering an asset type: content files that name it by "type" load into one shared instance
// per path that lives for the whole run (event channels, scene descriptors, clips, controllers).
//
//   RIPOSTE_ASSET(AnimationClip);   // in AnimationClip.cpp
//
// The type either has `static std::unique_ptr<T> Load(const nlohmann::json&, engine::LoadContext&)`,
// or is default-constructible and registered with RIPOSTE_REFLECT, whose fields are then read
// from the file's members. A file that reports any error is refused. A type with a member
// `std::string assetPath` gets the content path it was loaded from (channels name themselves so
// in traces).
#include "engine/reflect/Reflect.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

struct AssetType {
    std::string name;                  // the file's "type" ("VoidEvent")
    std::type_index type;
    /// Builds the asset from the whole file; null or reported errors refuse it.
    std::function<std::shared_ptr<void>(const nlohmann::json&, LoadContext&)> load;
};

class AssetTypes {
public:
    static AssetTypes& Instance();
    /// Registering one name or one C++ type twice is a build fault and aborts.
    void Add(AssetType type);
    const AssetType* Find(std::string_view name) const;
    const AssetType* Find(std::type_index type) const;
    std::vector<const AssetType*> All() const;

private:
    std::vector<std::unique_ptr<AssetType>> types_;
};

template <class T>
bool RegisterAsset(std::string_view written) {
    AssetType a{reflect::NameOf<T>(written), typeid(T), {}};
    if constexpr (requires(const nlohmann::json& j, LoadContext& c) { T::Load(j, c); }) {
        a.load = [](const nlohmann::json& j, LoadContext& ctx) -> std::shared_ptr<void> {
            std::shared_ptr<T> asset = T::Load(j, ctx);
            if constexpr (requires { asset->assetPath = ctx.file; })
                if (asset) asset->assetPath = ctx.file;
            return asset;
        };
    } else {
        a.load = [](const nlohmann::json& j, LoadContext& ctx) -> std::shared_ptr<void> {
            auto asset = std::make_shared<T>();
            if constexpr (requires { asset->assetPath = ctx.file; }) asset->assetPath = ctx.file;
            reflect::ReadFields(*asset, j, ctx, {"type"});
            return asset;
        };
    }
    AssetTypes::Instance().Add(std::move(a));
    return true;
}

}  // namespace engine

/// Registers Type as an asset type named by its unqualified C++ name.
#define RIPOSTE_ASSET(Type)                                                                        \
    [[maybe_unused]] static const bool RIPOSTE_REFLECT_CAT(riposteAsset, __COUNTER__) = ::engine::RegisterAsset<Type>(#Type)
