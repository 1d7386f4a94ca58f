/*
 * Keeps two process-wide pieces of state in function-local statics, the assets root and the list
 * of cache purgers, and loads text assets from disk and templates from the registry. A cache adds
 * its purger when it is first used, so the unload calls reach just the asset types loaded so far.
 */
#include "engine/core/Resources.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {
std::filesystem::path& Root()
{
    // The environment is read once, on first use, and a variable set to nothing counts as unset.
    static std::filesystem::path root = [] {
        const char* fromEnvironment = std::getenv("SH_ASSETS_DIR");
        return std::filesystem::path(fromEnvironment && *fromEnvironment ? fromEnvironment : "assets");
    }();
    return root;
}

std::vector<std::function<void(std::string_view, bool)>>& Purgers()
{
    static std::vector<std::function<void(std::string_view, bool)>> purgers;
    return purgers;
}
}  // namespace

const std::filesystem::path& Resources::GetAssetsRoot() { return Root(); }

void Resources::SetAssetsRoot(std::filesystem::path root) { Root() = std::move(root); }

void Resources::AddPurger(Purge purge) { Purgers().push_back(std::move(purge)); }

void Resources::UnloadUnusedAssets()
{
    for (const auto& purge : Purgers())
        purge("", true);
}

void Resources::UnloadAssetsIn(std::string_view folder)
{
    for (const auto& purge : Purgers())
        purge(folder, false);
}

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::Load(std::string_view path)
{
    // Order decides: with both GunData.csv and GunData.txt present, the .csv is returned.
    static constexpr std::array<const char*, 4> extensions = {".csv", ".txt", ".json", ".bytes"};
    for (const char* extension : extensions) {
        const std::filesystem::path file = Resources::GetAssetsRoot() / (std::string(path) + extension);
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        // An empty file inserts nothing here but still yields an asset with empty text, not none.
        text << in.rdbuf();
        return std::make_shared<TextAsset>(file.stem().string(), text.str());
    }
    return nullptr;
}

std::shared_ptr<Template> ResourceLoader<Template>::Load(std::string_view path)
{
    const Template* found = TemplateRegistry::Find(path);
    // The registry owns templates for the whole run: hand out a non-owning handle.
    return found ? std::shared_ptr<Template>(std::shared_ptr<Template>(), const_cast<Template*>(found)) : nullptr;
}

}  // namespace engine
