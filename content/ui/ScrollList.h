#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/RecyclingItemPool.h"

#include <string>

namespace engine {
class RecyclingListView;
class SceneObject;
}  // namespace engine

namespace content {

// A vertical recycling list of rows of one template over a dim backdrop that clips them (placed by the caller).
engine::RecyclingListView* AddVerticalList(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                                           engine::RecyclingItemTemplate row);

}  // namespace content
