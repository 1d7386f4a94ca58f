#pragma once
#include "engine/ai/Shared.h"

#include <string_view>
#include <variant>
#include <vector>

namespace engine::ai {

class GraphDecision;

/// The designer fields a task or action offers to its asset, by name. A class lists them in DeclareFields; the
/// loader then applies the asset's constants and variable bindings to them. Names must be string literals (they are
/// kept as views) and match the asset letter for letter.
class FieldList
{
public:
    using Target = std::variant<bool*, int*, float*, std::string*, engine::Vector3*, SharedBool*, SharedInt*,
                                SharedFloat*, SharedString*, SharedVector3*, SharedSceneObject*, SharedBehaviour*,
                                SharedSceneObjectList*, SharedAny*, OwnerDefault*, GraphDecision**>;
    struct Entry
    {
        std::string_view name;
        Target target;
    };

    /// Plain fields (bool, int, float, string, vector) take constants only; Shared fields take either.
    template <class T>
    void Add(std::string_view name, T& field)
    {
        entries.push_back({name, Target(&field)});
    }

    const Entry* Find(std::string_view name) const
    {
        for (const Entry& entry : entries)
            if (entry.name == name) return &entry;
        return nullptr;
    }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

}  // namespace engine::ai
