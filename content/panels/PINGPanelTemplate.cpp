/*
 * Registers the builder of the connection warning. The builder puts a dark veil, an icon and a
 * text line under the root and gives the icon's image to UIPINGPanle. The wording is left to
 * mTextAdd, which gets just a key.
 */
#include "content/ContentParts.h"
#include "content/ui/Layout.h"
#include "engine/atlas/SpriteAtlasLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/services/UIPINGPanle.h"

namespace content {

namespace {
constexpr const char* NoInternetKey = "1900";
}

// The no-internet panel: a veil over everything (it swallows every touch), the pulsing icon and one line of text.
void RegisterPINGPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/PINGPanel", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto* panel = root.AddComponent<game::UIPINGPanle>();
        AddStretchedChild(root, "Veil")->AddComponent<engine::Image>()->color =
            engine::Color{0.02f, 0.03f, 0.05f, 0.85f};

        engine::SceneObject* icon = AddRectChild(root, "Internet", engine::Vector2{220.0f, 220.0f});
        icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 60.0f});
        auto* image = icon->AddComponent<engine::Image>();
        // The icon and the text opt out of touches, which leaves catching them to the veil behind.
        image->raycastTarget = false;
        const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/OtherAtlas");
        // If the atlas does not load, the sprite stays null and the panel is still built.
        image->sprite = atlas ? atlas->GetSprite("Internet") : nullptr;
        image->color = engine::Color{0.55f, 0.58f, 0.62f, 1.0f};  // dimmed, so the pulse to white shows
        // The panel holds the image itself, so the grey set above is the colour it starts from.
        panel->_Internet = image;

        engine::SceneObject* text = AddRectChild(root, "Text", engine::Vector2{1200.0f, 90.0f});
        text->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, -110.0f});
        auto* field = text->AddComponent<engine::Text>();
        field->fontSize = 48;
        field->alignment = engine::Text::TextAnchor::MiddleCenter;
        field->raycastTarget = false;
        // No wording is set on the Text component here; the label depends on this key.
        text->AddComponent<game::mTextAdd>()->m_key = NoInternetKey;
    });
}

}  // namespace content
