/*
 * Keeps one bag cell of a recycling grid in step with the bag entry it currently stands for. Init
 * builds a hidden card and finds the Droppable, and FreshGrid then rebinds the cell whenever it
 * gets another index, reusing that card. Card, Droppable and Draggable are updated together there,
 * so that a drag or drop sees the same entry the cell shows.
 */
#include "game/menus/arsenal/EquipGrid.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/menus/arsenal/Draggable.h"
#include "game/menus/arsenal/Droppable.h"
#include "game/menus/arsenal/EquipItem.h"
#include "game/menus/arsenal/EquipStore.h"

namespace game {

namespace {
EquipItem* MakeCard(const std::string& path, engine::Transform& holder)
{
    engine::SceneObject* card = engine::Instantiate(path, &holder);
    if (!card) return nullptr;
    card->SetName("EquipItem");
    return card->GetComponent<EquipItem>();
}
}  // namespace

void EquipGrid::Init(std::string_view cardTemplate)
{
    _equipItemTemplate = std::string(cardTemplate);
    if (engine::Transform* holder = Holder())
        if (EquipItem* card = MakeCard(_equipItemTemplate, *holder)) {
            card->GetSceneObject()->SetActive(false);
            _equipItem = card;
        }
    // The Droppable found here is what FreshGrid updates later, so Init has to run first.
    _droppable = GetSceneObject()->GetComponentInChildren<Droppable>(true);
    if (Droppable* droppable = _droppable.Get()) droppable->EquipEnum = EquipEnum::None;
}

void EquipGrid::FreshGrid(int index, int row, int column)
{
    _index = index;
    _row = row;
    _col = column;
    engine::Transform* holder = Holder();
    if (!holder) return;
    EquipItem* card = TakeCard(*holder);
    _equipItem = card;
    const auto& bag = EquipStore::Bag();
    // The grid shows more cells than the bag has entries: with 7 entries, index 8 gives null and
    // is drawn like an empty entry.
    _equipData = index >= 0 && index < static_cast<int>(bag.size()) ? bag[static_cast<std::size_t>(index)] : nullptr;
    Draggable* draggable = holder->GetSceneObject()->GetComponent<Draggable>();
    Droppable* droppable = _droppable.Get();
    if (_equipData && card) {
        card->GetSceneObject()->SetActive(true);
        card->Init(_equipData, GridEnum::Grid);
        if (droppable) droppable->EquipEnum = _equipData->EquipEnum;
        if (draggable) draggable->Init(card);
        return;
    }
    if (card) card->GetSceneObject()->SetActive(false);
    if (droppable) droppable->EquipEnum = EquipEnum::None;
    // The hidden card stays a child of the holder, so emptying the Draggable explicitly is what
    // stops the cell from counting as filled.
    if (draggable) draggable->Init(nullptr);
}

engine::Transform* EquipGrid::Holder() const
{
    engine::Transform* root = GetTransform();
    return root->GetChildCount() > 0 ? root->GetChild(0) : nullptr;
}

// The second child is the card; a third one is what a drop left beside it.
EquipItem* EquipGrid::TakeCard(engine::Transform& holder)
{
    // With one child or none there is no card yet, so one is made from the template Init stored.
    if (holder.GetChildCount() <= 1) return MakeCard(_equipItemTemplate, holder);
    if (holder.GetChildCount() > 2) engine::Destroy(holder.GetChild(2)->GetSceneObject());
    return holder.GetChild(1)->GetSceneObject()->GetComponent<EquipItem>();
}

}  // namespace game
