/*
 * Turns the JSON text of a behaviour tree into a tree of plain node definitions. Type names and
 * field values are stored unchecked, since TreeRunner resolves them when a body builds its tasks.
 * A missing root rejects the text, while smaller faults are logged and replaced by a default.
 */
#include "engine/ai/TreeAsset.h"

#include "engine/ai/AssetParsing.h"
#include "engine/core/Log.h"

namespace engine::ai {

namespace {

// No value means that the node wrote no abort type, which differs from a written None: the runner
// reports an abort type on a node that is not a composite, even when it is None.
std::optional<AbortType> ParseAbort(const std::string& path, const nlohmann::json& node)
{
    const std::string text = StringMember(node, "abort");
    if (text.empty()) return std::nullopt;
    // Matching against ToString keeps the accepted spellings equal to the printed ones; case
    // counts.
    for (const AbortType type : {AbortType::None, AbortType::Self, AbortType::LowerPriority, AbortType::Both})
        if (ToString(type) == text) return type;
    Log::Error("Tree '" + path + "': unknown abort type '" + text + "'; None is used.");
    return AbortType::None;
}

// Calls itself for the children and keeps their order, which later decides their index under the
// parent and thus their priority.
TreeNodeDef ParseNode(const std::string& path, const nlohmann::json& node)
{
    TreeNodeDef def;
    def.type = StringMember(node, "type");
    def.name = StringMember(node, "name");
    // The node stays in the tree, so its siblings keep their positions.
    if (def.type.empty()) Log::Error("Tree '" + path + "': a node has no \"type\".");
    def.abort = ParseAbort(path, node);
    if (node.contains("fields")) def.fields = node["fields"];
    if (node.contains("children")) {
        const nlohmann::json& children = node["children"];
        if (children.is_array())
            for (const nlohmann::json& child : children)
                def.children.push_back(ParseNode(path, child));
        else
            Log::Error("Tree '" + path + "': \"children\" of '" + def.type + "' must be an array; ignored.");
    }
    return def;
}

}  // namespace

std::shared_ptr<TreeAsset> TreeAsset::Parse(std::string path, std::string_view text)
{
    const auto json = ParseAssetJson(path, text);
    if (!json) return nullptr;
    if (!json->contains("root") || !(*json)["root"].is_object()) {
        Log::Error("Tree '" + path + "' has no \"root\" node; it is not used.");
        return nullptr;
    }
    auto asset = std::make_shared<TreeAsset>();
    asset->path = std::move(path);
    asset->name = StringMember(*json, "name");
    if (asset->name.empty()) asset->name = asset->path;
    if (json->contains("group")) {
        // The type is checked first because a text or a fraction such as 1.5 is no group; the
        // group then stays unset.
        if ((*json)["group"].is_number_integer())
            asset->group = (*json)["group"].get<int>();
        else
            Log::Error("Tree '" + asset->path + "': \"group\" must be an integer; ignored.");
    }
    ParseVariables(asset->path, json->value("variables", nlohmann::json()), asset->variables);
    asset->root = ParseNode(asset->path, (*json)["root"]);
    return asset;
}

std::shared_ptr<const TreeAsset> TreeAsset::Load(std::string_view path)
{
    auto loaded = Resources::Load<TreeAsset>(path);
    if (!loaded) Log::Error("Behaviour tree '" + std::string(path) + "' was not found or did not load.");
    return loaded;
}

}  // namespace engine::ai

std::shared_ptr<engine::ai::TreeAsset> engine::ResourceLoader<engine::ai::TreeAsset>::Load(std::string_view path)
{
    const auto text = Resources::Load<TextAsset>(path);
    return text ? ai::TreeAsset::Parse(std::string(path), text->GetText()) : nullptr;
}
