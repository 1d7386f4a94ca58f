/*
 * Builds the objects that physics tests place in the world, in layers: a named object with its
 * layer and world position, then one collider with its shape set, then a rigid body where one is
 * wanted. The builders run no step and no sync, and keep none of the pointers they return.
 */
#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>

namespace physics_test {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// Small builders for test scenes: objects with one collider at a world pose.
inline SceneObject* MakeObject(const std::string& name, Vector3 position, int layer = 0)
{
    SceneObject* object = SceneObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    return object;
}

inline engine::BoxCollider* MakeBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0,
                                    bool trigger = false)
{
    SceneObject* object = MakeObject(name, position, layer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    // The size is the full edge length: a depth of 1 at z 10 puts the faces at 9.5 and 10.5.
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline engine::SphereCollider* MakeSphere(const std::string& name, Vector3 position, float radius, int layer = 0)
{
    SceneObject* object = MakeObject(name, position, layer);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    return sphere;
}

// A 40 x 1 x 40 floor whose top face is at y = 0.
inline engine::BoxCollider* MakeFloor(int layer = 0)
{
    return MakeBox("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40), layer);
}

inline engine::Rigidbody* AddBody(engine::Component* collider, float mass = 1.0f)
{
    // The argument only serves to find its object. The body goes on that same object, not on a
    // parent.
    auto* body = collider->GetSceneObject()->AddComponent<engine::Rigidbody>();
    body->mass = mass;
    return body;
}

}  // namespace physics_test
