/*
 * Lists the kinds of timed effect, by which a host matches a repeated buff to one it already
 * holds, and gives each a name for the log.
 */
#pragma once
#include <string_view>

namespace game {

enum class BuffKind
{
    FreezeBuff = 1,
    AddHpBuff = 2,
    SummonBuff = 3,
    FireBombBuff = 4,
    ReduceHpBuff = 5
};

constexpr std::string_view BuffKindName(BuffKind kind)
{
    switch (kind) {
    case BuffKind::FreezeBuff:
        return "FreezeBuff";
    case BuffKind::AddHpBuff:
        return "AddHpBuff";
    case BuffKind::SummonBuff:
        return "SummonBuff";
    case BuffKind::FireBombBuff:
        return "FireBombBuff";
    case BuffKind::ReduceHpBuff:
        return "ReduceHpBuff";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

}  // namespace game
