#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ai {

/// Makes instances of registered classes by the name an asset writes. Registering a name again replaces the class
/// (the game's own version of a stock node takes over its name).
template <class Base>
class TypeRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    template <class T>
    void Register(std::string name)
    {
        static_assert(std::is_base_of_v<Base, T>, "registered class must derive from the registry's base");
        Add(std::move(name), [] { return std::unique_ptr<Base>(std::make_unique<T>()); });
    }

    void Add(std::string name, Factory factory)
    {
        for (auto& entry : entries)
            if (entry.first == name) {
                entry.second = std::move(factory);
                return;
            }
        entries.emplace_back(std::move(name), std::move(factory));
    }

    /// None when no class has the name.
    std::unique_ptr<Base> Create(std::string_view name) const
    {
        for (const auto& entry : entries)
            if (entry.first == name) return entry.second();
        return nullptr;
    }

    bool Has(std::string_view name) const
    {
        for (const auto& entry : entries)
            if (entry.first == name) return true;
        return false;
    }

private:
    std::vector<std::pair<std::string, Factory>> entries;
};

}  // namespace engine::ai
