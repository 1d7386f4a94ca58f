#pragma once
#include "engine/core/Resources.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A bundle of packed assets: on this platform a folder under the assets folder's "StreamingAssets/ANDROID/",
// whose files load through the resource store like any other asset.
class AssetBundle
{
public:
    AssetBundle(std::string name, std::string resourceFolder)
        : name(std::move(name)), resourceFolder(std::move(resourceFolder))
    {}
    const std::string& GetName() const { return name; }
    // The resource path of its folder, ending in "/".
    const std::string& GetResourceFolder() const { return resourceFolder; }

    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) const
    {
        return engine::Resources::Load<T>(resourceFolder + std::string(assetName));
    }
    // The names of the bundle's assets (files without their extension), in name order.
    std::vector<std::string> GetAllAssetNames() const;

private:
    std::string name;
    std::string resourceFolder;  // resource path of the folder, ending in "/"
};

// Each bundle's direct dependencies, from the manifest file "ANDROID.json" ({"bundles": {"a": ["b", ...]}}).
class AssetBundleManifest
{
public:
    static std::shared_ptr<AssetBundleManifest> Parse(std::string_view json);
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;

private:
    std::map<std::string, std::vector<std::string>> dependencies;
};

}  // namespace game
