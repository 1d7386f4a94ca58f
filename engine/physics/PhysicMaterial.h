#pragma once

namespace engine {

/// How two surfaces' values combine; when they differ, the later mode in this list wins.
enum class PhysicMaterialCombine
{
    Average,
    Minimum,
    Multiply,
    Maximum
};

/// Friction and bounce of a collider's surface. The defaults are those of a collider without a material.
struct PhysicMaterial
{
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 absorbs the hit, 1 bounces back with the same speed
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace engine
