#include "game/enemies/AiBattleLink.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {
namespace {
AiBattleLink emptyLink;
AiBattleLink* current = nullptr;
}  // namespace

AiBattleLink& AiBattleLink::Current() { return current ? *current : emptyLink; }

void AiBattleLink::SetCurrent(AiBattleLink* link) { current = link; }

engine::Transform* AiBattleLink::PlayMainCamera()
{
    engine::Camera* camera = engine::Camera::GetMain();
    return camera ? camera->GetTransform() : nullptr;
}

}  // namespace game
