/*
 * Builds a controller's lists of parameters, clips and layers and looks entries up in them by
 * name. Each add appends, so indices already handed out stay valid. Searches are linear and exact
 * and return the first match, so a later entry with a duplicate name stays hidden.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

float RuntimeAnimatorController::GetClipLength(std::string_view clipName) const
{
    if (clipName.empty()) return 0.0f;
    if (const AnimationClipPtr clip = ResolveClip(clipName)) return clip->GetLength();
    // An override's clip can have a name the base lacks: with "Fire" replaced by "FireFast",
    // "Fire" resolves above and "FireFast" is found here.
    for (const AnimationClipPtr& clip : GetAnimationClips())
        if (clip && clip->GetName() == clipName) return clip->GetLength();
    return 0.0f;
}

AnimationClipPtr AnimatorController::ResolveClip(std::string_view baseClipName) const
{
    for (const AnimationClipPtr& clip : clips)
        if (clip->GetName() == baseClipName) return clip;
    return nullptr;
}

int AnimatorController::AddParameter(AnimatorParameter parameter)
{
    parameters.push_back(std::move(parameter));
    return int(parameters.size()) - 1;
}

void AnimatorController::AddClip(AnimationClipPtr clip)
{
    // Null is dropped here because ResolveClip dereferences every entry unchecked.
    if (clip) clips.push_back(std::move(clip));
}

int AnimatorController::AddLayer(AnimatorLayer layer)
{
    layers.push_back(std::move(layer));
    return int(layers.size()) - 1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view stateName) const
{
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const auto& states = layers[std::size_t(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

}  // namespace engine
