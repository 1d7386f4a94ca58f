#pragma once
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

// Operations on the hierarchy of scene objects.
class TransformExtensions
{
public:
    // Breadth first, the transform itself first, then its children level by level; none when no one has the tag.
    static engine::Transform* FindChild_ByTag(engine::Transform* transform, std::string_view tag);
    static void InitTransformLocal(engine::Transform* transform);
    static void SetPositionX(engine::Transform* transform, float x);
    static void SetPositionY(engine::Transform* transform, float y);
    static void SetPositionZ(engine::Transform* transform, float z);
    static void SetLocalPositionX(engine::Transform* transform, float x);
    static void SetLocalPositionY(engine::Transform* transform, float y);
    static void SetLocalPositionZ(engine::Transform* transform, float z);
    // Depth first in child order; `recursive` descends below the children, `includeInactive` sees inactive ones.
    static engine::Transform* GetChildByName(engine::Transform* transform, std::string_view name, bool recursive,
                                             bool includeInactive);
};

}  // namespace game
