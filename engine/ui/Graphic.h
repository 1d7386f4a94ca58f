#pragma once
#include "engine/core/Color.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/VertexHelper.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Material;

/// Part of a graphic's mesh that samples one texture, in the graphic's local space.
struct GraphicMesh
{
    UITexture texture;
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Something a canvas draws and the event system can hit: a coloured mesh in its RectTransform's space.
/// Subclass it and override OnPopulateMesh to draw your own geometry (polygons, charts); call SetVerticesDirty
/// when what you draw changes. Changes of the fields below are noticed by themselves before the next draw.
class Graphic : public UIBehaviour
{
public:
    Color color = Color::White();
    bool raycastTarget = true;  // false: pointer events pass through this graphic
    bool maskable = true;       // false: drawn outside the clip of masks above it
    /// None: the default UI material.
    std::shared_ptr<Material> material;

    Graphic() = default;
    /// The designer fields; a copy builds its own meshes.
    Graphic(const Graphic& other)
        : UIBehaviour(other), color(other.color), raycastTarget(other.raycastTarget), maskable(other.maskable),
          material(other.material)
    {}

    Canvas* GetCanvas() const;
    /// Place in its canvas's draw order at the last draw or raycast (0 is drawn first); -1 when not drawn.
    int GetDepth() const { return depth; }
    virtual UITexture GetMainTexture() const { return {}; }

    void SetVerticesDirty() { verticesDirty = true; }
    /// Sizes the rect to the content (an image's sprite); nothing for a plain graphic.
    virtual void SetNativeSize() {}

    /// Tints the graphic on top of its colour (the canvas renderer's colour), over `duration` seconds; the
    /// transitions of controls use it. useAlpha false keeps the current tint's alpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color GetCanvasColor() const { return canvasColor; }
    bool IsCrossFading() const { return fade != nullptr; }

    /// Whether a pointer at `screenPoint` hits this graphic once the filters above it (canvas groups, masks,
    /// alpha tests) have their say. The caller has checked the point lies in the rect. `camera` is none for overlays.
    virtual bool Raycast(Vector2 screenPoint, const CameraView* camera) const;

    /// The mesh in local space, rebuilt first when anything it depends on changed.
    const std::vector<GraphicMesh>& GetMeshes();
    /// Advances a running cross-fade; the UI system calls it once per frame.
    void UpdateCrossFade(float scaledDelta, float unscaledDelta);

protected:
    /// Fills `mesh` in local space. The default draws the rect in `color`.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    /// Whether a field the mesh depends on changed since the last build; extend with the subclass's fields.
    virtual bool IsMeshStale() const;
    /// Remembers the fields the build used; extend alongside IsMeshStale.
    virtual void RememberBuiltState();
    /// Builds the texture parts: by default one, from OnPopulateMesh and the mesh effects.
    virtual void BuildMeshes(std::vector<GraphicMesh>& parts);
    /// Runs the enabled mesh effects of this object over `mesh`.
    void ApplyMeshEffects(VertexHelper& mesh);

    /// The mesh a build fills before it is copied into the parts. Builds run one at a time, so graphics share it
    /// and its grown buffers; a build inside a build takes another.
    class ScratchHelper
    {
    public:
        ScratchHelper();
        ~ScratchHelper();
        ScratchHelper(const ScratchHelper&) = delete;
        ScratchHelper& operator=(const ScratchHelper&) = delete;
        VertexHelper& operator*() const { return *helper; }
        VertexHelper* operator->() const { return helper; }

    private:
        VertexHelper* helper;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

private:
    friend class CanvasBatcher;
    friend class GraphicRaycaster;

    int depth = -1;
    bool verticesDirty = true;
    Color builtColor;
    Rect builtRect;
    std::vector<GraphicMesh> meshes;

    struct CrossFade
    {
        Color from;
        Color to;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool ignoreTimeScale = false;

        static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Release(block, size); }
    };
    Color canvasColor = Color::White();
    std::unique_ptr<CrossFade> fade;  // while one runs: most graphics never fade
};

/// A component that reworks the mesh of the graphic on its object (shadows, outlines).
class BaseMeshEffect : public UIBehaviour
{
public:
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
    /// Whether a field changed since the graphic last built with this effect.
    virtual bool IsStale() const { return false; }
    virtual void RememberBuiltState() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void MarkGraphicDirty();
};

}  // namespace engine
