#pragma once
#include "engine/ai/TaskStatus.h"
#include "engine/ai/Variable.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ai {

/// One node as the asset writes it: a registered type name, an optional display name, the abort type of a
/// composite, field values and children.
struct TreeNodeDef
{
    std::string type;
    std::string name;
    std::optional<AbortType> abort;
    nlohmann::json fields;
    std::vector<TreeNodeDef> children;
};

/// A behaviour tree as data, shared by every body that runs it; each BehaviorTree component makes its own tasks
/// and variables from it. The format is described in docs/engine.md.
class TreeAsset
{
public:
    /// None, with an error line naming `path`, when the text is not a tree.
    static std::shared_ptr<TreeAsset> Parse(std::string path, std::string_view text);
    /// By resource path ("BehaviorTrees/Zombie/Melee" reads assets/BehaviorTrees/Zombie/Melee.json), cached;
    /// none, with an error line, when nothing loads there.
    static std::shared_ptr<const TreeAsset> Load(std::string_view path);

    const std::string& GetPath() const { return path; }
    const std::string& GetName() const { return name; }
    /// The group the asset assigns (0 main, 1 run-away, ...), when it states one.
    std::optional<int> GetGroup() const { return group; }
    /// The declared variables with their initial values.
    const VariableSet& GetVariables() const { return variables; }
    const TreeNodeDef& GetRoot() const { return root; }

private:
    std::string path;
    std::string name;
    std::optional<int> group;
    VariableSet variables;
    TreeNodeDef root;
};

}  // namespace engine::ai

template <>
struct engine::ResourceLoader<engine::ai::TreeAsset>
{
    static std::shared_ptr<engine::ai::TreeAsset> Load(std::string_view path);
};
