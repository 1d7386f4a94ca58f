/*
 * Builds a graphics settings screen from the option table and registers a scene that shows it. One
 * pass over GraphicsOption::All() makes a label and a dropdown for each option, stores the
 * dropdown in the matching SettingsMenu field and routes its changes to SettingsMenu::Change. The
 * option's id ties these together: it picks the label text, the place on the grid and the menu
 * field. A button outside the screen shows and hides it, and the scene adds a camera, a light and
 * a ground.
 */
#include "content/hud/SettingsContent.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/GraphicsOption.h"
#include "game/hud/SettingsMenu.h"

#include <array>
#include <memory>
#include <string>

namespace content {
namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using Id = game::GraphicsOption::Id;

constexpr Color PanelColour{0.08f, 0.1f, 0.14f, 0.9f};
constexpr Color ListColour{0.2f, 0.25f, 0.33f, 1.0f};
constexpr Color LabelColour{0.86f, 0.89f, 0.94f, 1.0f};

// Indexed by option id, so the order must follow the Id values. An extra entry fails to compile,
// but a short list leaves null pointers at its end.
constexpr std::array<const char*, game::GraphicsOption::Count> Labels{"Anti-aliasing",
                                                                      "Ambient occlusion",
                                                                      "Screen reflections",
                                                                      "Depth of field",
                                                                      "Motion blur",
                                                                      "Bloom",
                                                                      "Chromatic aberration",
                                                                      "Vignette",
                                                                      "Grass",
                                                                      "Terrain",
                                                                      "Texture resolution",
                                                                      "Anisotropic filtering",
                                                                      "Shadows",
                                                                      "Reflection probes",
                                                                      "Soft particles",
                                                                      "Frame rate",
                                                                      "Vertical sync",
                                                                      "Full screen"};

// One labelled list, its entries the option's stored values, bound to the option's change operation.
void AddOptionRow(SceneObject& screen, game::SettingsMenu& menu, const game::GraphicsOption& option)
{
    const int index = int(option.id);
    // Two columns of nine, filled downwards: id 8 ends the left one at y -228 and id 10 is second
    // in the right one at y 136. An id of 18 would land on top of id 9, so a longer list needs a
    // new grid.
    const Vector2 at{index < 9 ? -300.0f : 300.0f, 188.0f - 52.0f * float(index % 9)};
    // The label's right edge falls 10 units right of the column's centre and the box starts at 20,
    // so right-aligned text ends just short of its list.
    engine::Text* label =
        AddTextChild(screen, "Label" + std::string(option.key), {280.0f, 48.0f}, {at.x - 130.0f, at.y}, 22);
    label->text = Labels[std::size_t(index)];
    label->alignment = engine::Text::TextAnchor::MiddleRight;
    label->color = LabelColour;
    engine::Image* box =
        AddRoundedImage(screen, std::string(option.key), {220.0f, 46.0f}, {at.x + 130.0f, at.y}, ListColour);
    engine::Text* caption = AddTextChild(*box->GetSceneObject(), "Label", {200.0f, 46.0f}, {0.0f, 0.0f}, 22);
    caption->color = LabelColour;
    auto* list = box->GetSceneObject()->AddComponent<engine::Dropdown>();
    list->captionText = caption;
    list->itemHeight = 44.0f;
    list->itemFontSize = 22;
    // Entries go in by table order, so the dropdown's index is also the index into option.values.
    for (std::string_view value : option.values)
        list->AddOptions({std::string(value)});
    list->RefreshShownValue();
    // Lists holds pointers to SettingsMenu members, in id order; this fills the one field that
    // belongs to the option.
    menu.*game::SettingsMenu::Lists[std::size_t(option.id)] = list;
    const Id id = option.id;
    // Added after the list is filled, so the set-up above cannot reach Change. The id is copied,
    // while the menu is captured by reference and lives on the screen that holds this list. The
    // chosen index is dropped: Change is told only which option moved.
    list->onValueChanged.AddListener([&menu, id](int) { menu.Change(id); });
}

// The button hangs from the canvas, not the screen, or hiding the screen would hide the way back
// too. It sits 27 units below the panel, whose bottom edge is at -280.
void AddToggleButton(SceneObject& canvas, SceneObject& screen)
{
    engine::Image* image = AddRoundedImage(canvas, "ToggleOptions", {200.0f, 56.0f}, {0.0f, -335.0f}, ListColour);
    engine::Text* text = AddTextChild(*image->GetSceneObject(), "Text", {200.0f, 56.0f}, {0.0f, 0.0f}, 24);
    text->text = "OPTIONS";
    text->color = LabelColour;
    engine::Ref<SceneObject> target(&screen);
    image->GetSceneObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [target] { game::SettingsMenu::ToggleObject(target.Get()); });
}

void AddBackdrop()
{
    SceneObject* object = SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition({0.0f, 3.0f, -9.0f});
    // The aim is worked out from the current position, so the camera is moved first.
    object->GetTransform()->LookAt(engine::Vector3{0.0f, 0.5f, 0.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0.5f, 0.62f, 0.75f, 1.0f};
    auto profile = std::make_shared<engine::PostProcessingProfile>();
    profile->antialiasing.enabled = true;
    profile->bloom.enabled = true;
    profile->vignette.enabled = true;
    object->AddComponent<engine::PostProcessingBehaviour>()->profile = profile;
    SceneObject::Create("Directional Light")
        ->AddComponent<engine::Light>()
        ->GetTransform()
        ->SetForward({0.3f, -0.7f, 0.6f});
    SceneObject* ground = engine::CreatePrimitive(engine::PrimitiveType::Plane);
    ground->SetName("Ground");
    ground->GetTransform()->SetLocalScale({4.0f, 1.0f, 4.0f});
    auto grass = std::make_shared<engine::Material>("Standard");
    grass->SetMainColor(Color{0.3f, 0.55f, 0.25f, 1.0f});
    ground->GetComponent<engine::MeshRenderer>()->sharedMaterials = {grass};
    ground->AddComponent<engine::Terrain>();
}
}  // namespace

game::SettingsMenu* BuildGraphicsOptionsScreen(SceneObject& canvas)
{
    engine::Image* panel = AddRoundedImage(canvas, "GraphicsOptions", {1240.0f, 600.0f}, {0.0f, 20.0f}, PanelColour);
    SceneObject& screen = *panel->GetSceneObject();
    // Added before the rows, which write their lists into it and capture it in their listeners.
    auto* menu = screen.AddComponent<game::SettingsMenu>();
    engine::Text* title = AddTextChild(screen, "Title", {600.0f, 60.0f}, {0.0f, 255.0f}, 34);
    title->text = "GRAPHICS";
    title->fontStyle = engine::Text::FontStyle::Bold;
    for (const game::GraphicsOption& option : game::GraphicsOption::All())
        AddOptionRow(screen, *menu, option);
    menu->deviceInfo = AddTextChild(screen, "DeviceInfo", {1100.0f, 40.0f}, {0.0f, -270.0f}, 20);
    menu->deviceInfo->color = Color{0.6f, 0.65f, 0.72f, 1.0f};
    AddToggleButton(canvas, screen);
    return menu;
}

// A developer scene: the graphics options screen over a small lit set with a post-processing camera and a ground.
void RegisterGraphicsOptionsScene()
{
    engine::SceneRegistry::Register("GraphicsOptions", 30, [](engine::Scene&) {
        AddBackdrop();
        SceneObject* canvas = BuildUICanvas();
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // StackPanel has to be a child that BuildUICanvas makes; the screen goes inside it rather
        // than on the canvas itself.
        BuildGraphicsOptionsScreen(*canvas->GetTransform()->Find("StackPanel")->GetSceneObject());
    });
}

}  // namespace content
