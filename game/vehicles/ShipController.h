#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace game::vehicles {

// A gunboat: it sails to its target point, carries a hit-point bar and a turret ("整个炮台" with its barrel), loses
// 10 hit points to each shell of another boat and, at none left, shows its death effect, sinks and is removed. Its
// tag ("Player" or "Enemy") is its side.
class ShipController final : public engine::Behaviour
{
public:
    static constexpr const char* TurretPath = "整个炮台";
    static constexpr const char* BarrelPath = "整个炮台/炮管xxxxxxxxxxxxxxxxxxxxx1";
    static constexpr float ShellDamage = 10.0f;

    engine::Ref<engine::SceneObject> TargetPos;  // where it sails to; none: it stays
    engine::Ref<engine::SceneObject> AllPaoTong;
    float MoveSpeed = 0.0f;  // metres per second
    engine::Ref<engine::Slider> HpSlider;
    float Hp = 0.0f;
    float TotalHp = 0.0f;  // Hp at start
    engine::Ref<engine::SceneObject> DieEffect;
    bool Die = false;
    float DieEffectTime = 0.0f;  // the sinking lasts DieEffectTime ÷ 0.02 frames
    engine::Ref<engine::SceneObject> CollisionEffect;
    float EffectTime = 0.0f;                    // seconds a hit effect lives
    engine::Ref<engine::SceneObject> NowEnemy;  // the turret's current target
    float radius = 0.0f;                        // the turret's range
    engine::Ref<engine::SceneObject> Bullet;
    float MaxTime = 0.0f;  // longest gap between firing cycles
    float FireStartTime = 0.0f;
    engine::Ref<engine::SceneObject> PaoTai, PaoGuan;
    std::vector<std::string> aa = {"", ""};  // the last hitting object's name split at "-"

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Sail();
    void HandToTurret();
    bool IsShellOfAnotherBoat(const std::string& name);
    void ShowHitEffect(engine::Vector3 position);
    engine::Routine TakeDamage(float amount);
    void Death();
    engine::Routine Sink(engine::Ref<engine::SceneObject> effect);
    void ShowHp();
};

}  // namespace game::vehicles
