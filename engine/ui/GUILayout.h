#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Text;

/// Immediate-mode labels for developer screens. Each Label call in a GUI pass (a behaviour's OnGUI) shows one line
/// at the screen's top left, below the line of the call before; a line not asked for in a pass is gone from that
/// frame's picture. The lines live on an overlay canvas of their own, drawn over every other canvas.
class GUILayout final : public Subsystem
{
public:
    static GUILayout& Get();

    /// Shows `text` as the next line of this frame's GUI pass; outside the pass it is ignored with an error line.
    static void Label(std::string_view text);

    /// The lines the last GUI pass showed, top to bottom.
    std::vector<std::string> GetShownLines() const;

    void OnAfterGUI() override;
    void OnShutdown() override;

private:
    void Show(std::string_view text);
    Text& Line(std::size_t index);
    SceneObject& Canvas();

    Ref<SceneObject> canvas;
    std::vector<Ref<Text>> lines;
    std::size_t used = 0;     // lines asked for in the current pass
    std::size_t visible = 0;  // lines active after the last pass
};

}  // namespace engine
