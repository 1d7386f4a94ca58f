#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Unshared.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;

/// What a renderer knows of the camera it is drawn for.
struct RenderView
{
    const Camera* camera = nullptr;
    Vector3 position;
    Vector3 forward = Vector3::Forward();
    Vector3 right = Vector3::Right();
    Vector3 up = Vector3::Up();
    float time = 0.0f;
};

/// Base of everything drawn in the scene. `sharedMaterials` are shared with whoever else holds them;
/// GetMaterial() gives this renderer its own copy the first time it is called, as the game expects when it
/// recolours one object.
class Renderer : public Behaviour
{
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;     // ahead of distance among transparent draws
    bool castShadows = true;  // into the shadow of a directional light (opaque lit materials only)
    bool receiveShadows = true;

    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its first material, made on first use.
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material);
    /// Own copies of every material.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    /// The world-space box around what it draws; none when it draws nothing.
    virtual std::optional<Bounds> GetBounds() const = 0;
    /// Whether some camera drew it in the last frame.
    bool IsVisible() const;

    /// Adds its draws for one camera. Dynamic renderers build their geometry for that camera here.
    virtual void Collect(const RenderView& view, std::vector<DrawItem>& out) = 0;
    /// Called once per frame before any camera draws (particles step, trails take their new point).
    virtual void PrepareFrame() {}
    void MarkVisible(std::uint64_t frame) { visibleFrame = frame; }

protected:
    Renderer() = default;
    /// The materials and settings; a copy shares the materials and makes its own on GetMaterial.
    Renderer(const Renderer& other)
        : Behaviour(other), sharedMaterials(other.sharedMaterials), sortingOrder(other.sortingOrder),
          castShadows(other.castShadows), receiveShadows(other.receiveShadows)
    {}

    void OnEnable() override;
    void OnDisable() override;

    /// Appends one draw per material, submesh i with material i (the last material for any extra submeshes).
    void AddMeshDraws(const Mesh& mesh, const Matrix4x4& localToWorld, std::vector<DrawItem>& out) const;

private:
    std::vector<bool> ownsMaterial;  // per slot: GetMaterial made the copy
    std::uint64_t visibleFrame = 0;  // RenderSystem frames count from 1
};

/// Transforms a local box to a world box around it.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

}  // namespace engine
