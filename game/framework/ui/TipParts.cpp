/*
 * Finds the image, text and rectangle of a tip panel and sets its position and opacity. The
 * finders give null for an absent part and the setters skip it, so a panel may lack any of them.
 */
#include "game/framework/ui/TipParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::tips {

namespace {
template <class T>
T* FirstInChildren(engine::Component& panel)
{
    // The panel's own object holds none of these; the first below it is the one the template gives.
    engine::Transform* root = panel.GetTransform();
    // Each child is searched with all below it before the next child, so a deep match in an early
    // child wins over a later child's own.
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (T* found = root->GetChild(i)->GetSceneObject()->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

void SetAlpha(engine::Graphic* graphic, float alpha)
{
    if (!graphic) return;
    // The colour is changed through a copy, so red, green and blue stay as they were.
    engine::Color color = graphic->color;
    color.a = alpha;
    graphic->color = color;
}
}  // namespace

engine::RectTransform* RectOf(engine::Component& panel)
{
    return dynamic_cast<engine::RectTransform*>(panel.GetTransform());
}

engine::Image* ChildImage(engine::Component& panel) { return FirstInChildren<engine::Image>(panel); }

engine::Text* ChildText(engine::Component& panel) { return FirstInChildren<engine::Text>(panel); }

void SetLayoutPosition(engine::Component& panel, engine::Vector3 position)
{
    if (engine::RectTransform* rect = RectOf(panel)) rect->SetAnchoredPosition3D(position);
}

void SetOpaque(engine::Component& panel)
{
    SetAlpha(ChildImage(panel), 1.0f);
    SetAlpha(ChildText(panel), 1.0f);
}

}  // namespace game::tips
