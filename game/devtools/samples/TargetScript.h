#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

#include <memory>

namespace engine {
class Camera;
class Slider;
}  // namespace engine

namespace game::samples {

// A simple target with a health slider that faces the viewer: a bullet drains ten points, one a frame.
class TargetScript : public engine::Behaviour
{
public:
    static constexpr int BulletDrain = 10;

    std::shared_ptr<engine::Template> CollisionEffect;
    std::shared_ptr<engine::Template> DieEffect;
    float EffectTime = 1.0f;
    float DieEffectTime = 1.0f;
    engine::Slider* HpSlider = nullptr;
    int Hp = 10;
    int TotalHp = 10;
    bool Die = false;
    engine::Camera* mainCamera = nullptr;

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Drain(int points);
    void Dying();
    void SpawnEffect(const std::shared_ptr<engine::Template>& effect, engine::Vector3 at, float lifetime,
                     bool destroySelf);
};

}  // namespace game::samples
