/*
 * Lists the assets in a bundle's folder and reads the manifest that names each bundle's
 * dependencies. A bundle reads the disk again on each listing, while a manifest is parsed once and
 * then answers from its map. An unreadable manifest gives null, and an unknown bundle an empty
 * list.
 */
#include "game/framework/resources/AssetBundle.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code error;
    const std::filesystem::path folder = engine::Resources::GetAssetsRoot() / resourceFolder;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) names.push_back(entry.path().stem().string());
    // Files that differ only in extension share a name, so "a.png" and "a.json" give one "a";
    // unique drops only neighbours, hence the sort first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view json)
{
    // The false argument turns parse exceptions off, so bad text comes back as a discarded value.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.contains("bundles") || !document["bundles"].is_object()) {
        engine::Log::Error("The bundle manifest does not parse; no dependencies are known.");
        return nullptr;
    }
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const auto& [bundle, list] : document["bundles"].items()) {
        std::vector<std::string>& deps = manifest->dependencies[bundle];
        if (list.is_array())
            for (const auto& dependency : list)
                if (dependency.is_string()) deps.push_back(dependency.get<std::string>());
    }
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const
{
    const auto found = dependencies.find(bundle);
    return found == dependencies.end() ? std::vector<std::string>{} : found->second;
}

}  // namespace game
