#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/combat/GrenadeType.h"
#include "game/framework/data/SkillPropValue.h"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class SkillData;

// A thrown grenade, the player's or a bot's: launches itself, and after its fuse explodes by type. Fire and smoke
// settle on the floor first. Once the battle has ended the effect still shows but does nothing.
class GrenadeScript : public engine::Behaviour
{
public:
    static constexpr float FloorProbe = 1.0f;

    int id = 0;  // the attacker credited
    float grenadeTimer = 2.0f;
    std::shared_ptr<engine::Template> explosionPrefab;
    std::vector<std::shared_ptr<SkillData>> _skillDatas;
    engine::Vector3 direction;  // in the main camera's space
    float dirPower = 0.0f;
    GrenadeType grenadeType = GrenadeType::Frag;
    engine::Ref<engine::SceneObject> effect;
    int _targetLayers = 0;
    int _floorLayers = 0;
    bool _isEnemy = false;
    float _damage = 0.0f;  // the throwing bot's

    // The skill's numbers at the player's level; zeros (and an error line) without a row.
    SkillPropValue SkillValues() const;
    // Damage per burn tick of a bot's fire grenade.
    static float BotBurnDamage(float botDamage, float duration) { return botDamage * 0.5f / duration * 0.2f; }

protected:
    void Start() override;

private:
    engine::Routine Fuse();
    void MakeEffect(engine::Vector3 at, engine::Vector3 up);
    void Explode();
    void Frag(const SkillPropValue& skill);
    void Fire(const SkillPropValue& skill);
    void Freeze(const SkillPropValue& skill);
};

}  // namespace game
