#pragma once
#include "engine/core/Log.h"
#include "engine/core/Template.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// A text file of the assets folder ("Datas/GunData" reads assets/Datas/GunData.csv, .txt, .json or .bytes).
class TextAsset
{
public:
    TextAsset(std::string name, std::string text) : name(std::move(name)), text(std::move(text)) {}
    const std::string& GetName() const { return name; }
    const std::string& GetText() const { return text; }

private:
    std::string name;
    std::string text;
};

/// How assets of type T are loaded by path; a module specialises it for its asset types (audio clips, textures,
/// atlases). `Load` returns none when nothing is at the path.
template <class T>
struct ResourceLoader;

template <>
struct ResourceLoader<TextAsset>
{
    static std::shared_ptr<TextAsset> Load(std::string_view path);
};

template <>
struct ResourceLoader<Template>
{
    static std::shared_ptr<Template> Load(std::string_view path);
};

/// The built-in resource store: assets by path without extension, cached per type, shared by every caller.
class Resources
{
public:
    /// None (and no error line; callers say what they missed) when nothing of that type is at the path.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    /// Drops cached assets that nobody else holds.
    static void UnloadUnusedAssets();
    /// Drops every cached asset whose path starts with `folder` ("StreamingAssets/ANDROID/ui/"), held elsewhere or
    /// not: holders keep theirs, and the next load reads the file again.
    static void UnloadAssetsIn(std::string_view folder);

    /// The assets folder: set by the app at start-up; else SH_ASSETS_DIR, else ./assets.
    static const std::filesystem::path& GetAssetsRoot();
    static void SetAssetsRoot(std::filesystem::path root);

private:
    template <class T>
    static std::map<std::string, std::shared_ptr<T>, std::less<>>& Cache();
    // A purge drops the entries under a path prefix ("" for all), only those nobody else holds when asked.
    using Purge = std::function<void(std::string_view prefix, bool onlyUnused)>;
    static void AddPurger(Purge purge);
};

template <class T>
std::map<std::string, std::shared_ptr<T>, std::less<>>& Resources::Cache()
{
    static std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
    static const bool registered = [] {
        AddPurger([](std::string_view prefix, bool onlyUnused) {
            std::erase_if(cache, [&](const auto& entry) {
                return entry.first.starts_with(prefix) && (!onlyUnused || entry.second.use_count() <= 1);
            });
        });
        return true;
    }();
    (void)registered;
    return cache;
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path)
{
    if constexpr (std::is_same_v<T, Template>)
        return ResourceLoader<T>::Load(path);  // the registry is the cache; a re-registered path must be seen
    auto& cache = Cache<T>();
    if (const auto found = cache.find(path); found != cache.end()) return found->second;
    std::shared_ptr<T> loaded = ResourceLoader<T>::Load(path);
    if (loaded) cache.emplace(std::string(path), loaded);
    return loaded;
}

}  // namespace engine
