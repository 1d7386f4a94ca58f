#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/hud/damagetext/TextAnimationType.h"

#include <string>

namespace game {

// One request for a floating damage number over a body.
struct ShootTextInfo
{
    std::string content;  // a sign and digits: "-57"
    TextAnimationType animationType = TextAnimationType::None;
    TextMoveType moveType = TextMoveType::None;
    float delayMoveTime = 0.0f;  // seconds before it starts moving
    int size = 0;                // unused
    engine::Ref<engine::Transform> cacheTranform;
    float initializedVerticalPositionOffset = 0.0f;  // world units added to the anchor point
    float initializedHorizontalPositionOffset = 0.0f;
    float xIncrement = 0.0f;  // unused
    float yIncrement = 0.0f;  // unused
    engine::Color color = engine::Color::White();
    float scale = 1.0f;
};

}  // namespace game
