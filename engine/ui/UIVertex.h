#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

/// One vertex of UI geometry. Positions are in the graphic's local space while a graphic builds its mesh, and in
/// canvas space in a draw list.
struct UIVertex
{
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

}  // namespace engine
