#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One row of the stage list: the stage's picture, number and mission text; locked rows ignore clicks.
class StageItem : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _lockImg;
    engine::Ref<engine::Text> _missionText;
    engine::Ref<engine::SceneObject> _stageName;  // its first three children are the digit images
    engine::Ref<engine::Image> _stageNumOne;
    engine::Ref<engine::Image> _stageNumTwo;
    engine::Ref<engine::Image> _stageNumThree;
    engine::Ref<engine::SceneObject> _unSelect;
    engine::Ref<engine::Image> _bg;
    int _stageID = 0;

    void Init();
    void Fresh(int index);
    void ShowStageNumber();
    void SetMissionText(int mission);
    void Select();

    // The stage's picture on `image`, scaled to cover the image's parent.
    static void ShowStagePicture(engine::Image& image, int stage);
};

}  // namespace game
