#include "engine/adoverlay/AdOverlay.h"

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopAdProvider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr Color Backdrop{0.04f, 0.04f, 0.05f, 1.0f};
constexpr Color CloseFace{0.22f, 0.22f, 0.24f, 0.95f};

// The controls find the provider when pressed: it may have been swapped since the overlay was built.
DesktopAdProvider* CurrentDesktopAds() { return dynamic_cast<DesktopAdProvider*>(&PlatformServices::Get().GetAds()); }

// Parented before its components are added, so they wake (or wait) under the overlay, never as a loose root.
RectTransform* MakeChild(Transform* parent, std::string name)
{
    SceneObject* object = SceneObject::Create(std::move(name));
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    return rect;
}

void Stretch(RectTransform& rect)
{
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

Text* AddLabel(RectTransform& rect, std::string text, int fontSize)
{
    auto* label = rect.GetSceneObject()->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = Text::TextAnchor::MiddleCenter;
    label->color = Color::White();
    label->supportRichText = false;
    label->raycastTarget = false;
    return label;
}

}  // namespace

AdOverlay* AdOverlay::Create()
{
    SceneObject* root = SceneObject::Create("AdOverlay");
    DontDestroyOnLoad(root);
    // Hidden from the start: nothing of it wakes, registers or draws until an ad shows.
    root->SetActive(false);
    root->AddComponent<RectTransform>();
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->Build();
    return overlay;
}

void AdOverlay::Show(const DesktopAdProvider& ads)
{
    SceneObject* root = GetSceneObject();
    if (!root->IsActiveSelf()) {
        // The scene's event system stays the working one; ours only stands in when there is none.
        if (EventSystem* events = ownEvents.Get()) events->SetEnabled(UISystem::Get().GetEventSystem() == nullptr);
        root->SetActive(true);
    }
    const float left = ads.GetShowSeconds() - ads.GetShowElapsed();
    SetSecondsLeft(left > 0.0f ? int(std::ceil(left)) : 0);
    // A rewarded video can be closed only once it has played its time; an interstitial at any moment.
    const bool closable =
        ads.GetShowing() != DesktopAdProvider::Showing::RewardedVideo || ads.GetShowElapsed() >= ads.GetShowSeconds();
    if (SceneObject* close = closeButton.Get(); close && close->IsActiveSelf() != closable) close->SetActive(closable);
}

void AdOverlay::Hide()
{
    SceneObject* root = GetSceneObject();
    if (!root->IsActiveSelf()) return;
    root->SetActive(false);
    shownSeconds = -1;
}

bool AdOverlay::IsShown() const { return GetSceneObject()->IsActiveInHierarchy(); }

void AdOverlay::Build()
{
    SceneObject* root = GetSceneObject();
    canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = SortingOrder;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    root->AddComponent<GraphicRaycaster>();
    ownEvents = root->AddComponent<EventSystem>();

    // The backdrop takes every press the close control does not, so nothing of the game below can be touched.
    RectTransform* backdrop = MakeChild(root->GetTransform(), "Background");
    Stretch(*backdrop);
    backdrop->GetSceneObject()->AddComponent<Image>()->color = Backdrop;
    auto* body = backdrop->GetSceneObject()->AddComponent<Button>();
    body->transition = Selectable::Transition::None;
    body->onClick.AddListener([] {
        if (DesktopAdProvider* ads = CurrentDesktopAds()) ads->Click();
    });

    RectTransform* labelRect = MakeChild(backdrop, "Label");
    labelRect->SetSizeDelta({1200.0f, 300.0f});
    label = AddLabel(*labelRect, "Ad", 120);

    RectTransform* closeRect = MakeChild(backdrop, "Close");
    closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect->SetPivot({1.0f, 1.0f});
    closeRect->SetAnchoredPosition({-48.0f, -48.0f});
    closeRect->SetSizeDelta({140.0f, 140.0f});
    closeRect->GetSceneObject()->AddComponent<Image>()->color = CloseFace;
    closeRect->GetSceneObject()->AddComponent<Button>()->onClick.AddListener([] {
        if (DesktopAdProvider* ads = CurrentDesktopAds()) ads->Close();
    });
    RectTransform* cross = MakeChild(closeRect, "X");
    Stretch(*cross);
    AddLabel(*cross, "X", 80);
    closeButton = closeRect->GetSceneObject();
}

void AdOverlay::SetSecondsLeft(int seconds)
{
    // Only on a change: the label's text is rebuilt and re-laid out each time it is set.
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (Text* text = label.Get()) text->text = seconds > 0 ? "Ad " + std::to_string(seconds) : std::string("Ad");
}

}  // namespace engine
