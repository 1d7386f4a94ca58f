/*
 * Shows Group's children one after another: Start collects handles to them, and Reveal activates
 * each in turn with an optional particle effect that is destroyed after EffectTime.
 */
#include "game/hud/Fresh.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void Fresh::Start()
{
    GroupList.clear();
    if (Group)
        for (int i = 0; i < Group->GetChildCount(); ++i)
            GroupList.emplace_back(Group->GetChild(i)->GetSceneObject());
    StartRoutine(Reveal());
}

engine::Routine Fresh::Reveal()
{
    co_await engine::WaitForSeconds(StartTime);
    for (std::size_t i = 0; i < GroupList.size(); ++i) {
        if (engine::SceneObject* child = GroupList[i].Get()) {
            child->SetActive(true);
            PlayEffect(*child);
        }
        // Waited even for a missing child, so later ones keep their times: StartTime 1 and
        // FreshTime 0.5 bring the third at 2 seconds.
        co_await engine::WaitForSeconds(FreshTime);
    }
}

void Fresh::PlayEffect(const engine::SceneObject& child) const
{
    if (!Effect) return;
    engine::SceneObject* effect = engine::Instantiate(
        *Effect, child.GetTransform()->GetPosition() + engine::Vector3(x, y, z), engine::Quaternion::Identity());
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    engine::Destroy(effect, EffectTime);
}

}  // namespace game
