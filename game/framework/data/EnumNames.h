#pragma once
#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

namespace game {

// The member names of an enumeration as table cells and save map keys spell them. Each enumeration specialises
// EnumNames next to its declaration with `static constexpr std::pair<E, std::string_view> members[]`.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNames<E>::members;
};

// "" for a value that is no member (a number read from a save may be one).
template <NamedEnum E>
constexpr std::string_view EnumName(E value)
{
    for (const auto& [member, name] : EnumNames<E>::members)
        if (member == value) return name;
    return {};
}

// Exact case, as the tables are written.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name)
{
    for (const auto& [member, memberName] : EnumNames<E>::members)
        if (memberName == name) return member;
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsEnumMember(E value)
{
    return std::ranges::any_of(EnumNames<E>::members, [value](const auto& entry) { return entry.first == value; });
}

}  // namespace game
