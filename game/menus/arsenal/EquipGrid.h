#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/data/EquipData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class Draggable;
class Droppable;
class EquipItem;

// One cell of the equipment bag's recycling grid. Its first child is the cell proper (Draggable and Droppable);
// the cell's card is that child's second child.
class EquipGrid : public engine::Behaviour
{
public:
    engine::Ref<Droppable> _droppable;
    int _index = 0;  // the bag list index
    int _row = 0;
    int _col = 0;
    std::string _equipItemTemplate;
    engine::Ref<EquipItem> _equipItem;
    std::shared_ptr<EquipData> _equipData;

    int Index() const { return _index; }
    int Row() const { return _row; }
    int Col() const { return _col; }

    // Once per view: one hidden card under the cell, the cell empty.
    void Init(std::string_view cardTemplate);
    // Shows bag entry `index`, or an empty cell for an empty entry or an index past the bag's end.
    void FreshGrid(int index, int row, int column);

private:
    engine::Transform* Holder() const;
    EquipItem* TakeCard(engine::Transform& holder);
};

}  // namespace game
