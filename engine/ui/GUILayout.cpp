/*
 * Keeps a pool of text lines that successive GUI passes reuse. During a pass each Label call takes
 * the next line by index and creates it if needed; OnAfterGUI then hides the lines that this pass
 * no longer asked for and starts the count again.
 */
#include "engine/ui/GUILayout.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <limits>

namespace engine {

namespace {
constexpr float Margin = 8.0f;
constexpr float LineHeight = 30.0f;
constexpr int FontSize = 24;
}  // namespace

GUILayout& GUILayout::Get() { return Engine::Current().GetSubsystem<GUILayout>(); }

void GUILayout::Label(std::string_view text)
{
    if (Engine::Current().GetPhase() != FramePhase::GUI) {
        Log::Error("GUILayout.Label outside a GUI pass is ignored.");
        return;
    }
    Get().Show(text);
}

void GUILayout::Show(std::string_view text)
{
    Text& line = Line(used++);
    // The string is assigned only when it differs, so a steady label costs no copy.
    if (line.text != text) line.text = std::string(text);
    if (!line.GetSceneObject()->IsActiveSelf()) line.GetSceneObject()->SetActive(true);
}

Text& GUILayout::Line(std::size_t index)
{
    while (lines.size() <= index) {
        SceneObject* object = SceneObject::Create("Label " + std::to_string(lines.size()));
        auto* rect = object->AddComponent<RectTransform>();
        // Canvas() empties `lines` when it has to create the canvas, so the size is read again
        // below for the position.
        rect->SetParent(Canvas().GetTransform(), false);
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetSizeDelta({1600.0f, LineHeight});
        rect->SetAnchoredPosition({Margin, -Margin - LineHeight * float(lines.size())});
        auto* text = object->AddComponent<Text>();
        text->fontSize = FontSize;
        text->raycastTarget = false;
        lines.emplace_back(text);
    }
    return *lines[index].Get();
}

SceneObject& GUILayout::Canvas()
{
    if (!canvas) {
        SceneObject* root = SceneObject::Create("GUILayout");
        root->AddComponent<RectTransform>();
        root->AddComponent<engine::Canvas>()->sortingOrder = std::numeric_limits<short>::max();
        DontDestroyOnLoad(root);
        canvas = root;
        lines.clear();
    }
    return *canvas.Get();
}

void GUILayout::OnAfterGUI()
{
    std::erase_if(lines, [](const Ref<Text>& line) { return !line; });
    for (std::size_t i = used; i < visible && i < lines.size(); ++i)
        lines[i]->GetSceneObject()->SetActive(false);
    visible = used;
    used = 0;
}

std::vector<std::string> GUILayout::GetShownLines() const
{
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < visible && i < lines.size(); ++i)
        if (lines[i]) shown.push_back(lines[i]->text);
    return shown;
}

void GUILayout::OnShutdown()
{
    canvas = nullptr;
    lines.clear();
}

}  // namespace engine
