/*
 * Works out candidate spots around the bounding boxes of the cover colliders, then picks the
 * cheapest one that hides a given soldier. Setup must run first, since the search only reads the
 * list it builds; that list holds fixed positions and follows no cover that moves later.
 */
#include "game/enemies/stategraph/CoverLookup.h"

#include "engine/core/Find.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/stategraph/StateController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::stategraph {
namespace {

// Spots along one side of the cover's footprint, from `from` to `to`, pushed out along `out`.
void AddSide(std::vector<engine::Vector3>& spots, engine::Vector3 from, engine::Vector3 to, engine::Vector3 out)
{
    const float length = engine::Vector3::Distance(from, to);
    // Rounding up keeps the gap within SpotSpacing: a 5 m side gives ceil(2.5) = 3 spots, at 1/6,
    // 1/2 and 5/6 of its length, about 1.67 m apart. The lower limit of 1 still gives a side of no
    // length its spot.
    const int count = std::max(1, int(std::ceil(length / CoverLookup::SpotSpacing)));
    for (int i = 0; i < count; ++i) {
        const float t = (float(i) + 0.5f) / float(count);
        spots.push_back(engine::Vector3::Lerp(from, to, t) + out * CoverLookup::SpotOffset);
    }
}

std::vector<engine::Vector3> SpotsAround(const engine::Bounds& bounds)
{
    const engine::Vector3 min = bounds.Min();
    const engine::Vector3 max = bounds.Max();
    const float y = min.y;
    std::vector<engine::Vector3> spots;
    AddSide(spots, {min.x, y, min.z}, {max.x, y, min.z}, engine::Vector3::Back());
    AddSide(spots, {min.x, y, max.z}, {max.x, y, max.z}, engine::Vector3::Forward());
    AddSide(spots, {min.x, y, min.z}, {min.x, y, max.z}, engine::Vector3::Left());
    AddSide(spots, {max.x, y, min.z}, {max.x, y, max.z}, engine::Vector3::Right());
    return spots;
}

}  // namespace

void CoverLookup::Setup(int coverMask)
{
    mask = coverMask;
    covers.clear();
    for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
        engine::SceneObject* object = collider->GetSceneObject();
        if (collider->isTrigger || (coverMask & (1 << object->GetLayer())) == 0) continue;
        covers.push_back({object->GetInstanceID(), SpotsAround(collider->GetBounds())});
    }
}

// The ray runs level at crouch height, however high the target is, and this very cover must be the
// first thing it meets on the mask.
bool CoverLookup::Serves(const Cover& cover, engine::Vector3 spot, engine::Vector3 target) const
{
    const engine::Vector3 eye = spot + engine::Vector3::Up() * CrouchHeight;
    engine::Vector3 toTarget = target - eye;
    toTarget.y = 0.0f;
    const auto hit = engine::Physics::Raycast(eye, toTarget.Normalized(), CoverReach, mask);
    return hit && hit->collider && hit->collider->GetSceneObject()->GetInstanceID() == cover.hash;
}

std::pair<int, engine::Vector3> CoverLookup::GetBestCoverSpot(const StateController& controller) const
{
    const engine::Vector3 body = controller.GetTransform()->GetPosition();
    const engine::Vector3 target = controller.personalTarget;
    std::pair<int, engine::Vector3> best{-1, StateController::NoCoverSpot()};
    float bestScore = std::numeric_limits<float>::infinity();
    for (const Cover& cover : covers)
        for (const engine::Vector3 spot : cover.spots) {
            const float run = engine::Vector3::Distance(body, spot);
            const float reach = engine::Vector3::Distance(spot, target);
            // Running weighs twice as much as distance to the target: 10 m of running and 20 m to
            // the target score 20, but 14 m and 8 m score 18 and win.
            const float score = run + 0.5f * reach;
            // These cheap tests come first, so rays and mesh lookups are spent only on spots that
            // could still win.
            if (score >= bestScore || run > MaxRunDistance || reach < MinTargetDistance) continue;
            if (controller.IsNearOtherSpot(spot, controller.nearRadius) || !Serves(cover, spot, target)) continue;
            const auto onMesh = engine::NavMesh::SamplePosition(spot, 1.0f);
            if (!onMesh) continue;
            // Lowered only after the mesh lookup succeeded; otherwise a spot off the mesh would
            // shut out usable ones with a higher score.
            bestScore = score;
            best = {cover.hash, onMesh->position};
        }
    return best;
}

}  // namespace game::stategraph
