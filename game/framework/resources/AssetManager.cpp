/*
 * Keeps a static map of opened bundles by name and fills it either at once or through routines
 * that wait a frame. Both ways walk the manifest depth first, so a bundle's dependencies are
 * entered before the bundle itself, and a name already in the map ends the walk there.
 * InitManifest has to run first for the dependencies to be known. Unloading drops map entries and,
 * on request, the assets loaded from their folders.
 */
#include "game/framework/resources/AssetManager.h"

#include <filesystem>

namespace game {

std::pair<std::string, std::string> AssetManager::SplitPath(const std::string& path)
{
    // Only the first slash splits: "ui/icons/a" gives "ui" and "icons/a"; with no slash the asset
    // name is empty.
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return {path, std::string()};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

AssetBundle* AssetManager::Loaded(const std::string& name) { return LoadedBundle(name).get(); }

// Null covers both a name not in the map and an entry that LoadAssetBundleAsync stored as null.
std::shared_ptr<AssetBundle> AssetManager::LoadedBundle(const std::string& name)
{
    const auto found = assetBundleDic.find(name);
    return found == assetBundleDic.end() ? nullptr : found->second;
}

std::shared_ptr<AssetBundle> AssetManager::OpenBundle(const std::string& name)
{
    const std::string folder = defaultPath + name + "/";
    if (!std::filesystem::is_directory(engine::Resources::GetAssetsRoot() / folder)) return nullptr;
    return std::make_shared<AssetBundle>(name, folder);
}

void AssetManager::InitManifest()
{
    const auto file = engine::Resources::Load<engine::TextAsset>(defaultPath + "ANDROID");
    // A missing file keeps the manifest already held; a file that does not parse replaces it with
    // null.
    if (file) manifests = AssetBundleManifest::Parse(file->GetText());
}

void AssetManager::LoadAssetBundle(const std::string& name)
{
    if (assetBundleDic.contains(name)) {
        engine::Log::Info("该AssetBundle已被加载 : " + name);
        return;
    }
    // A missing folder leaves no entry, so a later call looks for it again.
    if (std::shared_ptr<AssetBundle> bundle = OpenBundle(name)) assetBundleDic[name] = std::move(bundle);
}

void AssetManager::LoadAssetBundleAndDependencies(const std::string& name)
{
    if (assetBundleDic.contains(name)) {
        engine::Log::Info("该AssetBundle已被加载");
        return;
    }
    // Without a manifest the dependencies are unknown: the bundle alone is loaded (and a line says why).
    if (!manifests)
        engine::Log::Error("No bundle manifest is loaded (InitManifest); '" + name + "' loads without dependencies.");
    else
        for (const std::string& dependency : manifests->GetDirectDependencies(name))
            LoadAssetBundleAndDependencies(dependency);
    LoadAssetBundle(name);
}

engine::Routine AssetManager::LoadAssetBundleAsync(const std::string& name)
{
    const std::string bundleName = name;  // copied before the first wait
    if (assetBundleDic.contains(bundleName)) {
        engine::Log::Info("该AssetBundle已被加载");
        co_return;
    }
    co_await engine::NextFrame();                         // the background load
    assetBundleDic[bundleName] = OpenBundle(bundleName);  // also when nothing was found, as the loader always did
}

engine::Routine AssetManager::LoadAssetBundleAndDependenciesAsync(const std::string& name)
{
    const std::string bundleName = name;
    if (assetBundleDic.contains(bundleName)) {
        engine::Log::Info("该AssetBundle已被加载 :" + bundleName);
        co_return;
    }
    if (!manifests)
        engine::Log::Error("No bundle manifest is loaded (InitManifest); '" + bundleName +
                           "' loads without dependencies.");
    // A copy, because InitManifest may replace the manifest while the loop waits, and each name
    // must outlive its co_await.
    const std::vector<std::string> dependencies =
        manifests ? manifests->GetDirectDependencies(bundleName) : std::vector<std::string>{};
    for (const std::string& dependency : dependencies)
        co_await LoadAssetBundleAndDependenciesAsync(dependency);
    co_await LoadAssetBundleAsync(bundleName);
}

void AssetManager::UnloadAssetBundle(const std::string& name, bool deleteLoadedAssets)
{
    const auto found = assetBundleDic.find(name);
    if (found == assetBundleDic.end()) return;
    // Only this bundle's assets go; the rest of the store is not this call's business.
    if (deleteLoadedAssets && found->second) engine::Resources::UnloadAssetsIn(found->second->GetResourceFolder());
    // The erase comes last: UnloadAllAssetBundle passes the key stored in this very entry as name,
    // and that key dies here.
    assetBundleDic.erase(found);
}

void AssetManager::UnloadAllAssetBundle(bool deleteLoadedAssets)
{
    while (!assetBundleDic.empty())
        UnloadAssetBundle(assetBundleDic.begin()->first, deleteLoadedAssets);
}

}  // namespace game
