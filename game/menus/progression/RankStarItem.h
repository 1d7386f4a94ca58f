#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

// One star of a star row: a lit star over its empty slot, with a burst when it lights.
class RankStarItem : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _lightStar;       // the child "Finished"
    engine::Ref<engine::Image> _lightImg;              // its image
    engine::Ref<engine::ParticleSystem> _lightEffect;  // the burst of the child "LightEffect"

    // Finds the children and puts the star out.
    void Init();
    // At once: lit or out, at scale 1 and white.
    void StarShowInit(bool active);
    // Lights the star with its burst and sound, or fades it out growing.
    void StarShow(bool active);
    bool IsLit() const;
};

}  // namespace game
