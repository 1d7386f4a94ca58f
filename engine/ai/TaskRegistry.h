#pragma once
#include "engine/ai/Task.h"
#include "engine/ai/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ai {

/// Task classes by the type name trees write. The stock nodes are there from the start; the game registers its
/// own (and may replace a stock one under the same name). Registration is process-wide.
class TaskRegistry
{
public:
    template <class T>
    static void Register(std::string name)
    {
        Types().Register<T>(std::move(name));
    }
    /// None when no class has the name.
    static std::unique_ptr<Task> Create(std::string_view name) { return Types().Create(name); }
    static bool Has(std::string_view name) { return Types().Has(name); }

private:
    static TypeRegistry<Task>& Types();
};

}  // namespace engine::ai
