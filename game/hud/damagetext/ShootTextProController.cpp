/*
 * Turns queued requests into images on the canvas and animates them until they vanish.
 * CreatShootText checks a request and queues it. Each Update first places and moves the live
 * numbers, then lets Pace release at most one waiting request, and last destroys the finished
 * ones. InstanceShootText builds a released number from the templates loaded in Start. Disabling
 * or destroying the controller clears both the live numbers and the queue.
 */
#include "game/hud/damagetext/ShootTextProController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameManager.h"

#include <algorithm>

namespace game {

namespace {

constexpr TextAnimationType NumberLooks[] = {TextAnimationType::Normal, TextAnimationType::Burst};

engine::RandomSource& Sides()
{
    // One source for all controllers, made at the first call; with its fixed seed the same calls
    // draw the same sides in every run.
    static engine::RandomSource sides(20260);
    return sides;
}

}  // namespace

TextMoveType ShootTextProController::RandomParabola()
{
    return Sides().Range(0, 2) == 0 ? TextMoveType::LeftParabola : TextMoveType::RightParabola;
}

void ShootTextProController::Start()
{
    // A test room entered straight from the command line has no game manager: the parabola stays flat.
    if (const GameManager* manager = GameManager::Instance()) shootParabolaCure = manager->ParabolaCure;
    // These replace the header's values and anything set before Start. A request queued earlier
    // through the short CreatShootText keeps the old offset, as it holds its own copy.
    initializedVerticalPositionOffset = -0.5f;
    updateCreatDefualtTime = 0.05f;
    moveLifeTime = 1.0f;
    // The fade: from whole at the start of the movement to nothing at its end, flat at both ends.
    shootTextCure = engine::AnimationCurve({engine::Keyframe(0.0f, 1.0f), engine::Keyframe(moveLifeTime, 0.0f)});
    LoadNumbers();
    // AnchorPoint uses this stored height in place of the body's current one, so a body that bobs
    // up and down does not shake its numbers.
    if (isBat) tempy = GetTransform()->GetPosition().y;
}

void ShootTextProController::LoadNumbers()
{
    shootTextTemplate = engine::Resources::Load<engine::Template>(ShootTextPath);
    if (!shootTextTemplate)
        engine::Log::Error(std::string("ShootTextProController: no text template '") + ShootTextPath +
                           "'; no damage numbers are shown");
    // Twelve images for each look, such as Normal_operator_minus and Normal_NumberImage_7. A
    // failed load is stored as null, and BuildNumber reports it when that character is needed.
    for (const TextAnimationType look : NumberLooks) {
        const std::string name(EnumName(look));
        std::vector<std::string> keys = {name + operatorPlusKeyPostfix, name + operatorMinusKeyPostfix};
        for (char digit = '0'; digit <= '9'; ++digit)
            keys.push_back(name + numberPrefix + digit);
        for (const std::string& key : keys)
            numberDic[key] = engine::Resources::Load<engine::Template>("Prefabs/" + key);
    }
}

void ShootTextProController::CreatShootText(const std::string& content, engine::Transform* target, engine::Color color,
                                            float scale)
{
    CreatShootText(content, textAnimationType, textMoveType, delayMoveTime, initializedVerticalPositionOffset,
                   initializedHorizontalPositionOffset, target, color, scale);
}

void ShootTextProController::CreatShootText(const std::string& content, TextAnimationType animationType,
                                            TextMoveType moveType, float delay, float verticalOffset,
                                            float horizontalOffset, engine::Transform* target, engine::Color color,
                                            float scale)
{
    ShootTextInfo info;
    info.content = content;
    info.animationType = animationType;
    info.moveType = moveType;
    info.delayMoveTime = delay;
    info.cacheTranform = engine::Ref<engine::Transform>(target);
    info.initializedVerticalPositionOffset = verticalOffset;
    info.initializedHorizontalPositionOffset = horizontalOffset;
    info.color = color;
    info.scale = scale;
    CreatShootText(info);
}

void ShootTextProController::CreatShootText(const ShootTextInfo& info)
{
    if (!CheckNumber(info.content)) {
        engine::Log::Error("飘字数据不合法");
        return;
    }
    // The limit counts waiting requests, not live numbers: with 20 waiting, the next one is logged
    // and dropped.
    if (!IsAllowAddShootText()) {
        engine::Log::Error("数量过多不能添加!!!");
        return;
    }
    waitShootTextGroup.push_back(info);
}

bool ShootTextProController::CheckNumber(std::string_view content)
{
    if (content.empty() || (content.front() != '+' && content.front() != '-')) return false;
    // all_of is true for an empty range, so a lone sign passes; "-5.7" fails at the point.
    return std::all_of(content.begin() + 1, content.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ShootTextProController::IsAllowAddShootText() const { return int(waitShootTextGroup.size()) < MaxWaitCount; }

engine::Transform* ShootTextProController::ShootTextCanvas()
{
    if (!shootTextCanvas)
        if (engine::SceneObject* canvas = engine::SceneObject::Find("UICanvas"))
            shootTextCanvas = engine::Ref<engine::Transform>(canvas->GetTransform());
    return shootTextCanvas.Get();
}

// The view the player sees, not whichever camera was made first (a gun or a preview camera would misplace them).
engine::Camera* ShootTextProController::ShootTextCamera()
{
    if (!shootTextCamera) {
        engine::Camera* camera = engine::Camera::GetMain();
        if (!camera) {
            const std::vector<engine::Camera*> all = engine::Camera::GetAllCameras();
            if (!all.empty()) camera = all.front();
        }
        shootTextCamera = engine::Ref<engine::Camera>(camera);
    }
    return shootTextCamera.Get();
}

void ShootTextProController::InstanceShootText(const ShootTextInfo& info)
{
    engine::Transform* canvas = ShootTextCanvas();
    // Pace has already taken the request off the queue, so without a template or a canvas it is
    // dropped, not tried again.
    if (!shootTextTemplate || !canvas) return;
    engine::SceneObject* made = engine::Instantiate(*shootTextTemplate, canvas);
    // The digits go in now so that the component's Start finds them as children to measure and
    // colour.
    BuildNumber(info, *made->GetTransform());
    auto* text = made->GetComponent<ShootTextComponent>();
    if (!text) text = made->AddComponent<ShootTextComponent>();
    text->SetInfo(info);
    handleShootTextGroup.emplace_back(text);
    Place(*text);
}

void ShootTextProController::BuildNumber(const ShootTextInfo& info, engine::Transform& parent)
{
    const std::string look(EnumName(info.animationType));
    for (std::size_t i = 0; i < info.content.size(); ++i) {
        const char c = info.content[i];
        // "-57" in the Normal look asks for Normal_operator_minus, Normal_NumberImage_5 and
        // Normal_NumberImage_7, in that order. A first character other than '+' takes the minus
        // image, which relies on CheckNumber having passed the text.
        const std::string key =
            i > 0 ? look + numberPrefix + c : look + (c == '+' ? operatorPlusKeyPostfix : operatorMinusKeyPostfix);
        const auto image = numberDic.find(key);
        if (image == numberDic.end() || !image->second) {
            engine::Log::Error("ShootTextProController: no image '" + key + "'; the number is shown without it");
            continue;
        }
        engine::Instantiate(*image->second, &parent);
    }
}

engine::Vector3 ShootTextProController::AnchorPoint(const ShootTextComponent& text) const
{
    // Not checked for null here: Place returns before this call when the body is gone.
    const engine::Transform* body = text.cacheTranform.Get();
    engine::Vector3 point = body->GetPosition();
    if (!isBat) {
        // An agent of height 2 on a body scaled by 1.5 puts the point 3 above the body's position;
        // an offset of -0.5 then brings it to 2.5. Without an agent the position itself is the
        // base.
        if (const auto* agent = body->GetSceneObject()->GetComponent<engine::NavMeshAgent>())
            point.y += agent->height * body->GetLocalScale().y;
    } else {
        point.y = tempy;
        if (const auto* collider = body->GetSceneObject()->GetComponent<engine::Collider>())
            point.y += collider->GetBounds().extents.y;
    }
    point.y += float(text.initializedVerticalPositionOffset);
    point.x += float(text.initializedHorizontalPositionOffset);
    return point;
}

void ShootTextProController::Place(ShootTextComponent& text)
{
    engine::Camera* camera = ShootTextCamera();
    engine::RectTransform* rect = text.rectTransform.Get();
    if (!camera || !rect || !text.cacheTranform) return;
    engine::Vector3 v = camera->WorldToViewportPoint(AnchorPoint(text));
    // Behind the camera the projection comes out mirrored: keep such a number off the screen.
    if (v.z < 0.0f) v = {-1.0f, -1.0f, v.z};
    // Both anchors sit on the same viewport point, so the number stays with the body at any canvas
    // size, and the distance travelled is added on top in canvas units.
    rect->SetAnchors({v.x, v.y}, {v.x, v.y});
    rect->SetAnchoredPosition({float(text.xMoveOffeset) + v.x, float(text.yMoveOffeset) + v.y});
}

void ShootTextProController::Move(ShootTextComponent& text, float delta) const
{
    // At speed 10 a frame of 0.02 s gives 10 * 0.02 * 100 = 20 canvas units.
    const double dy = double(verticalMoveSpeed) * delta * 100.0;
    const double dx = double(horizontalMoveSpeed) * delta * 100.0;
    // Read before the time advances, so the first step takes the curve at 0; the division maps the
    // lifetime to 0..1.
    const double arc = shootParabolaCure.Evaluate(float(text.fadeCurveTime) / moveLifeTime);
    double& x = text.xMoveOffeset;
    double& y = text.yMoveOffeset;
    switch (text.moveType) {
    case TextMoveType::Up:
        y += dy;
        break;
    case TextMoveType::Down:
        y -= dy;
        break;
    case TextMoveType::Left:
        x -= dx;
        break;
    case TextMoveType::Right:
        x += dx;
        break;
    case TextMoveType::LeftUp:
        x -= dx, y += dy;
        break;
    case TextMoveType::LeftDown:
        x -= dx, y -= dy;
        break;
    case TextMoveType::RightUp:
        x += dx, y += dy;
        break;
    case TextMoveType::RightDown:
        x += dx, y -= dy;
        break;
    case TextMoveType::LeftParabola:
        x -= dx, y += dy + arc;
        break;
    case TextMoveType::RightParabola:
        x += dx, y += dy + arc;
        break;
    case TextMoveType::None:
        break;
    }
    // Reached for None as well, so a number that stays put still fades and shrinks.
    text.fadeCurveTime += delta;
    const float alpha = shootTextCure.Evaluate(float(text.fadeCurveTime));
    text.ChangeAlpha(alpha);
    // Alpha is also the size factor: at alpha 0.5 and scale 1.2 the images have 0.6 of their start
    // size.
    text.ChangeScale(alpha * text.scale);
}

void ShootTextProController::Pace(float delta)
{
    // While 10 or more wait, each call divides the interval again: 0.05, 0.025, 0.0125, and soon
    // one number comes out per frame. Below 10 it is back at the default at once.
    isAccelerate = int(waitShootTextGroup.size()) >= accelerateThresholdValue;
    if (!isAccelerate)
        updateCreatTime = updateCreatDefualtTime;
    else
        updateCreatTime /= float(accelerateFactor);
    updateCreatTempTime -= delta;
    if (updateCreatTempTime > 0.0f) return;
    // Restarts even when nothing waits, so a new request may have to wait up to one interval.
    updateCreatTempTime = updateCreatTime;
    if (waitShootTextGroup.empty()) return;
    // A copy, since pop_front destroys the element that a reference would point to.
    const ShootTextInfo next = waitShootTextGroup.front();
    waitShootTextGroup.pop_front();
    InstanceShootText(next);
}

void ShootTextProController::Update()
{
    const float delta = engine::Time::DeltaTime();
    const double now = engine::Time::TimeSinceStart();
    for (const engine::Ref<ShootTextComponent>& handle : handleShootTextGroup) {
        ShootTextComponent* text = handle.Get();
        if (!text) continue;
        if (!text->cacheTranform) {
            waitDestoryGroup.push_back(handle);  // its body is gone: nothing to stand over
            continue;
        }
        Place(*text);
        // Stays set once the delay is over; until then the number follows its body but neither
        // moves off nor fades.
        if (now >= text->delayMoveTime) text->isMove = true;
        if (!text->isMove) continue;
        Move(*text, delta);
        if (text->canvasGroup && text->canvasGroup->alpha <= 0.0f) waitDestoryGroup.push_back(handle);
    }
    // Comes after the loop because a new number is added to handleShootTextGroup, which must not
    // grow while it is walked. The removals below wait for the same reason.
    Pace(delta);
    for (const engine::Ref<ShootTextComponent>& handle : waitDestoryGroup) {
        std::erase(handleShootTextGroup, handle);
        if (ShootTextComponent* text = handle.Get()) engine::Destroy(text->GetSceneObject());
    }
    waitDestoryGroup.clear();
    // Drops the handles of numbers destroyed elsewhere, for instance along with the canvas; the
    // loop above only skips them.
    std::erase_if(handleShootTextGroup, [](const auto& handle) { return !handle; });
}

// A body pooled or destroyed takes its numbers with it instead of leaving them frozen on the canvas.
void ShootTextProController::OnDisable() { ClearTexts(); }

void ShootTextProController::OnDestroy() { ClearTexts(); }

void ShootTextProController::ClearTexts()
{
    for (const engine::Ref<ShootTextComponent>& handle : handleShootTextGroup)
        if (ShootTextComponent* text = handle.Get()) engine::Destroy(text->GetSceneObject());
    handleShootTextGroup.clear();
    waitShootTextGroup.clear();
    waitDestoryGroup.clear();
}

}  // namespace game
