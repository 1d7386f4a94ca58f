#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/data/EquipEnum.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/PropItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RecyclingListItem;
}

namespace game {

class DragEdgeScroll;
class EquipItem;
class SaveData;

// The equipment panel: six body slots, the bag's recycling grid of cells (rows of 6), a detail box for one card
// (equip or remove, strengthen for gold bars, sell) and the four player stat rows with the worn equipment's bonus.
// Every change goes into the save's worn-equipment map and bag in place.
class UIEquipPanel : public UIBase
{
public:
    static constexpr const char* CellTemplateName = "GridItem";
    static constexpr int StrengthenPrice = 10;  // gold bars

    engine::Ref<engine::SceneObject> LeftGridPool;          // the six body slots
    std::vector<std::shared_ptr<engine::Sprite>> LeftDark;  // each slot's silhouette, in child order
    engine::Ref<engine::SceneObject> InfoItemPool;
    engine::Ref<PropItem> propItem;
    std::string equipItem;  // the card's template path
    engine::Ref<engine::Image> Image_Drag;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::RecyclingGridView> bagGrid;
    engine::Ref<DragEdgeScroll> bagEdgeScroll;  // scrolls the bag while a card is held at its top or bottom
    engine::Ref<engine::SceneObject> EquipmentPanel;
    engine::Ref<engine::Button> btn_Equip;
    engine::Ref<engine::Button> btn_Strength;
    engine::Ref<engine::Button> btn_Sell;
    engine::Ref<engine::Button> btn_CloseSmall;
    engine::Ref<mTextAdd> _initPropText;
    engine::Ref<mTextAdd> _EndPropText;
    engine::Ref<engine::Text> _InitNumText;
    engine::Ref<engine::Text> _AddNumText;
    engine::Ref<engine::Text> _EndNumText;
    engine::Ref<engine::Text> text_StrengthMoney;
    engine::Ref<engine::Text> text_SellMoney;
    engine::Ref<engine::Text> text_Equip;
    engine::Ref<engine::Image> image_Equip;
    engine::Ref<engine::ParticleSystem> _equipStrengthEffect;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    std::vector<engine::Ref<engine::SceneObject>> LeftGridList;
    std::vector<engine::Ref<PropItem>> propItems;
    std::map<EquipEnum, engine::Ref<engine::SceneObject>> lightTipsDic;
    SaveData* save = nullptr;
    engine::Ref<EquipItem> NowClickEquip;
    int OpenID = 0;
    int _sellMoney = 0;

    void OnEnter() override;
    void OnExit() override;

    void AddGridList();
    void SetPropInfo();
    void FreshPropInfo();
    engine::RecyclingListItem* OnGetItemByIndex(engine::RecyclingGridView& grid, int index, int row, int column);
    void SetEquipmentActive(bool active, std::shared_ptr<EquipData> item, EquipItem* card);
    void ShowLightTips(EquipEnum kind, bool open);
    void ShowEquipAddNum();
    void EquipEquipment();
    void EquipStrength();
    void EquipSell();

    // What the player gets for an item: RadioValue ÷ 50 × 10000, rounded half to even.
    static int SellPrice(const EquipData& item);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AddSlotCard(engine::SceneObject& slot, std::shared_ptr<EquipData> worn);
    void BindButtons();
    void CloseBox();
    void RemoveWorn(EquipItem& card);
    // Removing into a full bag: the item goes after the last entry.
    void RemoveToBagEnd(EquipItem& card);
    engine::SceneObject* SlotOf(EquipEnum kind) const;
    engine::Routine RefreshBag();
};

}  // namespace game
