#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/hud/damagetext/ShootTextComponent.h"
#include "game/hud/damagetext/ShootTextInfo.h"
#include "game/hud/damagetext/TextAnimationType.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
}

namespace game {

// The floating damage numbers of one body: requests wait in a short queue and become on-screen numbers at a paced
// rate (faster while many wait), each rising or flying off along its path over the body, fading and shrinking.
class ShootTextProController : public engine::Behaviour
{
public:
    std::string operatorPlusKeyPostfix = "_operator_plus";
    std::string operatorMinusKeyPostfix = "_operator_minus";
    std::string numberPrefix = "_NumberImage_";
    std::map<std::string, std::shared_ptr<engine::Template>, std::less<>> numberDic;
    std::vector<engine::Ref<ShootTextComponent>> handleShootTextGroup;
    std::deque<ShootTextInfo> waitShootTextGroup;
    std::vector<engine::Ref<ShootTextComponent>> waitDestoryGroup;
    engine::AnimationCurve shootTextCure;
    engine::AnimationCurve shootParabolaCure;
    int MaxWaitCount = 20;
    int accelerateThresholdValue = 10;
    int accelerateFactor = 2;
    bool isAccelerate = false;
    float updateCreatDefualtTime = 0.2f;
    float updateCreatTime = 0.2f;
    float updateCreatTempTime = 0.0f;
    float moveLifeTime = 1.0f;
    float delayMoveTime = 0.3f;
    float initializedVerticalPositionOffset = 0.8f;
    float initializedHorizontalPositionOffset = 0.0f;
    float verticalMoveSpeed = 10.0f;
    float horizontalMoveSpeed = 10.0f;
    TextAnimationType textAnimationType = TextAnimationType::None;
    TextMoveType textMoveType = TextMoveType::None;
    bool isBat = false;  // a body without a navigation agent: anchored on its collider
    std::shared_ptr<engine::Template> shootTextTemplate;
    float tempy = 0.0f;

    static constexpr const char* ShootTextPath = "Prefabs/ShootText_Pure";

    void CreatShootText(const std::string& content, engine::Transform* target, engine::Color color, float scale);
    void CreatShootText(const std::string& content, TextAnimationType animationType, TextMoveType moveType, float delay,
                        float verticalOffset, float horizontalOffset, engine::Transform* target, engine::Color color,
                        float scale);
    void CreatShootText(const ShootTextInfo& info);
    // A sign followed by digits only.
    static bool CheckNumber(std::string_view content);
    bool IsAllowAddShootText() const;
    void InstanceShootText(const ShootTextInfo& info);
    void BuildNumber(const ShootTextInfo& info, engine::Transform& parent);

    engine::Transform* ShootTextCanvas();
    engine::Camera* ShootTextCamera();
    float DelayMoveTime() const { return delayMoveTime; }
    void SetDelayMoveTime(float seconds) { delayMoveTime = seconds; }

    // Which side a hit's number flies off to: drawn apart from the game's random source, being only a look.
    TextMoveType RandomParabola();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadNumbers();
    engine::Vector3 AnchorPoint(const ShootTextComponent& text) const;
    void Place(ShootTextComponent& text);
    void Move(ShootTextComponent& text, float delta) const;
    void Pace(float delta);
    void ClearTexts();

    engine::Ref<engine::Transform> shootTextCanvas;
    engine::Ref<engine::Camera> shootTextCamera;
};

}  // namespace game
