#pragma once
#include "game/framework/core/TypeName.h"
#include "game/framework/data/EnumNames.h"

#include "engine/core/Format.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace game {

// Conversion of one table cell to a record field, independent of the device's locale ("." is the decimal point).
// Numbers and member names allow surrounding blanks; an empty cell is no number. An enumeration cell holds a
// member name in exact case, or the decimal value of a member.
class TableCell
{
public:
    static bool Convert(std::string_view cell, int& out);
    static bool Convert(std::string_view cell, float& out);
    static bool Convert(std::string_view cell, std::string& out);
    template <NamedEnum E>
    static bool Convert(std::string_view cell, E& out);
    // The same without member names: an enumeration cell must hold a member's number.
    template <class V>
    static bool ConvertPlain(std::string_view cell, V& out);

    // What a cell of the field's type must hold, for error lines.
    static std::string Expected(const int&) { return "an integer"; }
    static std::string Expected(const float&) { return "a number"; }
    static std::string Expected(const std::string&) { return "text"; }
    template <NamedEnum E>
    static std::string Expected(const E&)
    {
        return "a member of " + ShortTypeName(typeid(E));
    }

private:
    static std::string_view Trimmed(std::string_view cell);
};

template <class V>
bool TableCell::ConvertPlain(std::string_view cell, V& out)
{
    if constexpr (NamedEnum<V>) {
        const auto number = engine::format::ParseInt(cell);
        if (!number || !IsEnumMember(static_cast<V>(*number))) return false;
        out = static_cast<V>(*number);
        return true;
    } else {
        return Convert(cell, out);
    }
}

template <NamedEnum E>
bool TableCell::Convert(std::string_view cell, E& out)
{
    if (const auto member = EnumFromName<E>(Trimmed(cell))) {
        out = *member;
        return true;
    }
    // A number that names no member would carry an out-of-range value into the game: refused like a bad name.
    return ConvertPlain(cell, out);
}

}  // namespace game
