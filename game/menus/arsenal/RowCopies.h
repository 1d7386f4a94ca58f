#pragma once
#include "engine/core/LiveCopy.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <vector>

namespace game {

// The rows of a list laid out from its first child: that child and count − 1 live copies of it under `parent`,
// returned in order. A count of 0 hides the first child.
template <class Row>
std::vector<engine::Ref<Row>> CopyRows(engine::SceneObject* parent, std::size_t count)
{
    std::vector<engine::Ref<Row>> rows;
    if (!parent || parent->GetTransform()->GetChildCount() == 0) return rows;
    engine::Transform* layout = parent->GetTransform();
    engine::SceneObject* first = layout->GetChild(0)->GetSceneObject();
    first->SetActive(count > 0);
    for (std::size_t i = 1; i < count; ++i)
        engine::Instantiate(first, layout);
    for (int i = 0; i < layout->GetChildCount() && rows.size() < count; ++i)
        if (auto* row = layout->GetChild(i)->GetSceneObject()->GetComponent<Row>()) rows.emplace_back(row);
    return rows;
}

}  // namespace game
