#pragma once
#include <string_view>

namespace game {

// How a floating damage number appears.
enum class TextAnimationType
{
    None = 0,
    Normal = 1,
    Burst = 2
};

// How a floating damage number moves once its delay is over.
enum class TextMoveType
{
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    LeftUp = 5,
    LeftDown = 6,
    RightUp = 7,
    RightDown = 8,
    LeftParabola = 9,
    RightParabola = 10
};

constexpr std::string_view EnumName(TextAnimationType type)
{
    switch (type) {
    case TextAnimationType::Normal:
        return "Normal";
    case TextAnimationType::Burst:
        return "Burst";
    case TextAnimationType::None:
        break;
    }
    return "None";
}

}  // namespace game
