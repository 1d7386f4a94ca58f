#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

class DesktopAdProvider;

/// The screen a simulated ad covers the game with: a dark full-screen canvas above every other one, a label "Ad"
/// with the seconds left, and a close control. Pressing the ad's body is the ad's click. The desktop stand-in for
/// the mediation SDK has no screen of its own, so AdOverlaySystem shows this one while the provider is showing.
class AdOverlay : public Component
{
public:
    /// Above the game's canvases, whatever sorting they use.
    static constexpr int SortingOrder = 32000;

    /// Builds the overlay on a new root object that survives scene loads; it starts hidden.
    static AdOverlay* Create();

    /// Shows the overlay for the provider's current ad: label, close control, and an event system of its own when
    /// the scene has none, so the close control always works.
    void Show(const DesktopAdProvider& ads);
    void Hide();
    bool IsShown() const;

    Canvas* GetCanvas() const { return canvas.Get(); }
    Text* GetLabel() const { return label.Get(); }
    /// The close control's object: active only while the ad may be closed.
    SceneObject* GetCloseButton() const { return closeButton.Get(); }

private:
    void Build();
    void SetSecondsLeft(int seconds);

    Ref<Canvas> canvas;
    Ref<Text> label;
    Ref<SceneObject> closeButton;
    Ref<EventSystem> ownEvents;
    int shownSeconds = -1;
};

}  // namespace engine
