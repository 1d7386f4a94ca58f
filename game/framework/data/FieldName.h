#pragma once
#include <string_view>

namespace game {

// The key of a record member in the tables and the save file, letter for letter, and an alternate spelling that
// readers also accept (writers use only `name`).
struct FieldName
{
    constexpr FieldName(const char* name) : name(name) {}
    constexpr FieldName(std::string_view name, std::string_view alias) : name(name), alias(alias) {}

    constexpr bool Matches(std::string_view key) const { return key == name || (!alias.empty() && key == alias); }

    std::string_view name;
    std::string_view alias;
};

// A record lists its members once, in declaration order, through a static
// `template <class Visitor> static void VisitFields(Visitor&& visit)` that calls visit(FieldName, &Record::member)
// for each; the table loader and the save's JSON layer both walk that list.
template <class R>
concept FieldRecord = requires
{
    R::VisitFields([](FieldName, auto) {});
};

}  // namespace game
