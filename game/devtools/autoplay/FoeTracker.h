#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// What the auto-player knows of its enemies, as a person looking at the screen would: the bodies on the field that
// are not on its side, which of them it can see from its eye, the one it fights and where to aim at it (the head
// when near, else the body's middle), led by how that point has been moving.
class FoeTracker
{
public:
    struct Foe
    {
        engine::SceneObject* body = nullptr;
        engine::Vector3 position;  // where it stands
        engine::Vector3 aimPoint;  // where the bullet should go, led by the foe's motion
        float distance = 0.0f;
        bool visible = false;
        bool melee = false;  // a zombie: it has to come close to hurt
    };

    // Looks around again every quarter second, follows the chosen foe every frame. `shotMask` is what the gun's
    // bullets stop at, and so what hides a foe.
    const Foe& Update(engine::Vector3 eye, int shotMask, float dt);
    void Forget();
    // Whether a struck collider's object belongs to a live enemy body.
    bool IsFoe(const engine::SceneObject* struck) const;
    // Whether a body (the player's rig too) is on the field and not dead.
    static bool Alive(engine::SceneObject* body);

private:
    struct Known
    {
        engine::Ref<engine::SceneObject> body;
        bool visible = false;
    };

    void LookAround(engine::Vector3 eye, int shotMask);
    void Choose(engine::Vector3 eye);
    void Follow(engine::Vector3 eye, int shotMask, float dt);
    static engine::Vector3 Target(engine::SceneObject& body, float distance);
    static bool Sees(engine::Vector3 eye, engine::SceneObject& body, engine::Vector3 point, int shotMask);

    std::vector<Known> known;
    float lookIn = 0.0f;
    engine::Ref<engine::SceneObject> chosen;
    engine::Vector3 lastPoint;
    engine::Vector3 velocity;
    Foe foe;
};

}  // namespace game
