#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

// A row of flying stars: its child stars carry a star row (or their own places) to the slots of a target row, one
// after another, with a burst where each lands. MediumManager::IsStarFlying holds while any flies.
class StarCollectionMove : public engine::Behaviour
{
public:
    // Called once per star that lands (false), or per star still flying when the row is destroyed (true).
    using FinishedCallBack = std::function<void(bool destroyed)>;

    std::shared_ptr<engine::Template> _starLightEffect;  // the burst where a star lands
    engine::Ref<engine::SceneObject> _mask;              // blocks input while stars fly
    std::vector<engine::Vector3> _starInitPos;
    int _starCount = 0;
    FinishedCallBack _callBack;
    engine::Ref<engine::Transform> _starParent;

    // One star per star of `initStarParent` (put out as its copy leaves), to the slots from PlayerExp on.
    void PlayStarTween(engine::Transform* initStarParent, engine::Transform* expImgParent, FinishedCallBack callBack);
    // The first `starCount` of this row's own stars, from their own places.
    void PlayStarTween(int starCount, engine::Transform* expImgParent, FinishedCallBack callBack);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BeginFlights(FinishedCallBack callBack);
    engine::Routine Fly(int k, engine::Vector3 target, float duration, float delay);
    void Land(engine::SceneObject* star);
    static engine::Vector3 SlotPosition(engine::Transform* slots, int index);
};

}  // namespace game
