#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace game::stategraph {

// A body's own tuning, set in its template.
class EnemyInfo : public engine::Behaviour
{
public:
    float health = 100.0f;
    float viewAngle = 120.0f;  // the whole cone, degrees
    float perceptionRadius = 10.0f;
    float blindEngageTime = 1.0f;  // seconds it keeps engaging a target it no longer sees
    float bulletDamage = 10.0f;
    engine::Ref<engine::Renderer> RendererBody;
    engine::Ref<engine::Renderer> RendererHead;
    std::shared_ptr<engine::Material> NormalMatBody;
    std::shared_ptr<engine::Material> NormalMatHead;
    std::shared_ptr<engine::Material> FreezeMatBody;
    std::shared_ptr<engine::Material> FreezeMatHead;
};

}  // namespace game::stategraph
