#pragma once
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "game/framework/resources/AssetBundle.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The game's door to the resource store: templates, clips, tables and atlases by path; and a loader of asset
// bundles (folders of assets under "StreamingAssets/ANDROID/" with a dependency manifest) that no flow uses.
class AssetManager
{
public:
    // None, with an error line naming the path, when nothing of type T is there; nothing is cached here (the
    // store serves repeated loads).
    template <class T>
    static std::shared_ptr<T> LoadAssetsFormResource(const std::string& path)
    {
        std::shared_ptr<T> asset = engine::Resources::Load<T>(path);
        if (!asset) engine::Log::Error("Assets file path not be found in Resources: " + path);
        return asset;
    }

    static inline std::map<std::string, std::shared_ptr<AssetBundle>> assetBundleDic;
    static inline std::shared_ptr<AssetBundleManifest> manifests;
    static inline const std::string defaultPath = "StreamingAssets/ANDROID/";

    static void InitManifest();
    static void LoadAssetBundle(const std::string& name);
    static void LoadAssetBundleAndDependencies(const std::string& name);
    // Routines run by their caller (StartRoutine, or co_await from another routine). They copy the name when they
    // start: pass a named string (a temporary made inside co_await is destroyed twice by GCC 12).
    static engine::Routine LoadAssetBundleAsync(const std::string& name);
    static engine::Routine LoadAssetBundleAndDependenciesAsync(const std::string& name);

    // "bundle/asset": none, with "该资源不存在 : " and the asset name, when the bundle or asset is missing.
    template <class T>
    static std::shared_ptr<T> LoadAssetFromAssetBundle(const std::string& path);
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> LoadAllAssetsFromAssetBundle(const std::string& name);
    template <class T>
    static engine::Routine LoadAssetFromAssetBundleAsync(const std::string& path,
                                                         std::function<void(std::shared_ptr<T>)> callback);
    template <class T>
    static engine::Routine
    LoadAllAssetsFromAssetBundleAsync(const std::string& name,
                                      std::function<void(std::vector<std::shared_ptr<T>>)> callback);

    static void UnloadAssetBundle(const std::string& name, bool deleteLoadedAssets);
    static void UnloadAllAssetBundle(bool deleteLoadedAssets);

private:
    static std::shared_ptr<AssetBundle> OpenBundle(const std::string& name);
    static std::pair<std::string, std::string> SplitPath(const std::string& path);
    static AssetBundle* Loaded(const std::string& name);
    static std::shared_ptr<AssetBundle> LoadedBundle(const std::string& name);
    template <class T>
    static std::vector<std::shared_ptr<T>> AllAssetsOf(const AssetBundle& bundle);
};

template <class T>
std::shared_ptr<T> AssetManager::LoadAssetFromAssetBundle(const std::string& path)
{
    const auto [bundleName, assetName] = SplitPath(path);
    LoadAssetBundleAndDependencies(bundleName);
    if (AssetBundle* bundle = Loaded(bundleName))
        if (std::shared_ptr<T> asset = bundle->LoadAsset<T>(assetName)) return asset;
    engine::Log::Info("该资源不存在 : " + assetName);
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> AssetManager::AllAssetsOf(const AssetBundle& bundle)
{
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& assetName : bundle.GetAllAssetNames())
        if (std::shared_ptr<T> asset = bundle.LoadAsset<T>(assetName)) assets.push_back(std::move(asset));
    return assets;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> AssetManager::LoadAllAssetsFromAssetBundle(const std::string& name)
{
    LoadAssetBundleAndDependencies(name);
    AssetBundle* bundle = Loaded(name);
    if (!bundle) return std::nullopt;
    std::vector<std::shared_ptr<T>> assets = AllAssetsOf<T>(*bundle);
    if (assets.empty()) return std::nullopt;
    return assets;
}

template <class T>
engine::Routine AssetManager::LoadAssetFromAssetBundleAsync(const std::string& path,
                                                            std::function<void(std::shared_ptr<T>)> callback)
{
    const auto [bundleName, assetName] = SplitPath(path);
    co_await LoadAssetBundleAndDependenciesAsync(bundleName);
    // Held across the wait: the request, once started, completes even when the bundle is unloaded meanwhile.
    const std::shared_ptr<AssetBundle> bundle = LoadedBundle(bundleName);
    if (!bundle) co_return;
    co_await engine::NextFrame();  // the background load of the asset
    callback(bundle->LoadAsset<T>(assetName));
}

template <class T>
engine::Routine
AssetManager::LoadAllAssetsFromAssetBundleAsync(const std::string& name,
                                                std::function<void(std::vector<std::shared_ptr<T>>)> callback)
{
    const std::string bundleName = name;
    co_await LoadAssetBundleAndDependenciesAsync(bundleName);
    const std::shared_ptr<AssetBundle> bundle = LoadedBundle(bundleName);
    if (!bundle) co_return;
    co_await engine::NextFrame();
    callback(AllAssetsOf<T>(*bundle));
}

}  // namespace game
