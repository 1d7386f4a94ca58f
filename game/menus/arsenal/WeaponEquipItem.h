#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/WeaponEquipData.h"

#include <memory>

namespace game {

// One spare attachment on the attachment page: its icon and label, and a mark while it is the chosen one.
class WeaponEquipItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text_Content;
    engine::Ref<engine::Image> image_WeaponIcon;
    engine::Ref<engine::SceneObject> image_Select;
    engine::Ref<engine::Button> btn_Select;
    int Index = -1;  // its place in the attachment bag
    std::shared_ptr<WeaponEquipData> WeaponEquip;

    void Init(std::shared_ptr<WeaponEquipData> attachment, int index);
    void SelectEquip();
    // Whether the view is the player's choice and still shows the attachment chosen.
    bool IsChosen() const;

protected:
    void Start() override;

private:
    void SetMark(bool shown);
};

}  // namespace game
