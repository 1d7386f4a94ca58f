/*
 * Finds a clip's length through the animator's current controller, returning 0 at the first
 * missing link, so a null animator may be passed.
 */
#include "game/framework/core/AnimatorUtil.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace game {

float AnimatorUtil::GetClipLength(const engine::Animator* animator, std::string_view clipName)
{
    if (!animator || clipName.empty()) return 0.0f;
    const engine::RuntimeAnimatorControllerPtr& controller = animator->GetRuntimeAnimatorController();
    return controller ? controller->GetClipLength(clipName) : 0.0f;
}

}  // namespace game
