/*
 * Registers two flying pictures and two bursts that send them. A burst template holds only the
 * path of its piece and loads the piece when the burst itself is built, so the link between the
 * two is the path string passed to both calls.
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
#include "game/battle/AddMoneyTween.h"

#include <string>

namespace content {
namespace {
// One flying picture: an icon of the other atlas, tinted when the atlas is missing.
void RegisterPiece(const std::string& path, const char* spriteName, engine::Color fallback)
{
    // The lambda keeps the spriteName pointer, not a copy of the text, so callers must pass a
    // string that outlives the registration, such as a literal.
    engine::TemplateRegistry::Register(path, [spriteName, fallback](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({64.0f, 64.0f});
        auto* image = root.AddComponent<engine::Image>();
        image->raycastTarget = false;
        const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/OtherAtlas");
        image->sprite = atlas ? atlas->GetSprite(spriteName) : nullptr;
        // Covers both failures, no atlas and no such sprite in it; the picture then shows as a
        // plain coloured square.
        if (!image->sprite) image->color = fallback;
    });
}

void RegisterBurst(const std::string& path, const std::string& piecePath, bool isMoney)
{
    engine::TemplateRegistry::Register(path, [piecePath, isMoney](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
        auto* burst = root.AddComponent<game::AddMoneyTween>();
        // The piece path must be registered by the time a burst is built, not before this
        // registration.
        burst->item_Money = engine::Resources::Load<engine::Template>(piecePath);
        burst->isMoney = isMoney;
    });
}
}  // namespace

// The fly-in bursts of money and gold bars that currency credits send to the menu frame's counters.
void RegisterCurrencyBursts()
{
    RegisterPiece("Prefabs/Item/MoneyPiece", "Icon_money", engine::Color{1.0f, 0.84f, 0.2f, 1.0f});
    RegisterPiece("Prefabs/Item/GoldPiece", "Icon_Gold1", engine::Color{1.0f, 0.65f, 0.1f, 1.0f});
    // The piece path here must equal the one registered above, letter for letter.
    RegisterBurst("Prefabs/Item/AddMoneyTweenItem", "Prefabs/Item/MoneyPiece", true);
    RegisterBurst("Prefabs/Item/AddGoldTweenItem", "Prefabs/Item/GoldPiece", false);
}

}  // namespace content
