#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/damagetext/ShootTextInfo.h"

#include <string>
#include <vector>

namespace game {

// One floating damage number on the UI canvas: its request, how far it has moved and how long it has faded.
// Its controller moves, fades and removes it.
class ShootTextComponent : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<engine::Ref<engine::RectTransform>> childTransformGroup;
    std::vector<engine::Vector2> sizeDeltaGroup;

    std::string content;
    TextAnimationType animationType = TextAnimationType::None;
    TextMoveType moveType = TextMoveType::None;
    double delayMoveTime = 0.0;  // the absolute time at which it starts moving
    int size = 0;
    engine::Ref<engine::Transform> cacheTranform;
    double initializedVerticalPositionOffset = 0.0;
    double initializedHorizontalPositionOffset = 0.0;
    double fadeCurveTime = 0.0;  // seconds of movement so far
    double xMoveOffeset = 0.0;   // canvas units moved so far
    double yMoveOffeset = 0.0;
    bool isMove = false;
    engine::Color color = engine::Color::White();
    float scale = 1.0f;

    void SetInfo(const ShootTextInfo& info);
    // Every child rectangle at its start size times `factor`.
    void ChangeScale(float factor);
    void ChangeAlpha(float alpha);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
