#include "content/battle/BattleGround.h"
#include "content/panels/TipParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/FightTipsPanel.h"
#include "game/framework/ui/mTextAdd.h"

namespace content {
namespace {

using engine::SceneObject;

SceneObject* Line(SceneObject& parent, const char* name, const char* key, engine::Vector2 at)
{
    SceneObject* line = AddTipText(parent);
    line->SetName(name);
    line->GetTransform()->SetLocalPosition({at.x, at.y, 0.0f});
    line->GetComponent<game::mTextAdd>()->m_key = key;
    return line;
}

engine::Button* AddButton(SceneObject& parent, const char* name, const char* key, float x, engine::Color colour)
{
    // Nearly the banner's height: a thumb's size.
    SceneObject* object = AddRectChild(parent, name, {220.0f, 96.0f});
    object->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
    object->AddComponent<engine::Image>()->color = colour;
    auto* button = object->AddComponent<engine::Button>();
    SceneObject* label = AddTipText(*object);
    label->GetComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 80.0f});
    label->GetComponent<game::mTextAdd>()->m_key = key;
    return button;
}

constexpr engine::Vector2 BannerSize{1000.0f, 110.0f};
constexpr engine::Color Plate{0.04f, 0.05f, 0.08f, 1.0f};  // opaque: the title under it does not show through

// A banner across the top of the screen, over the lobby's title: the lobbies keep their cards, bag and buttons in
// sight while the match is found and counted down.
void Build(SceneObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(BannerSize);
    // Pinned to the top edge, pivot kept in the middle: the parts are placed from the banner's centre.
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -40.0f - 0.5f * BannerSize.y});
    auto* panel = root.AddComponent<game::FightTipsPanel>();

    SceneObject* tips = AddTipImage(root, "TipsBG");
    tips->GetComponent<engine::RectTransform>()->SetSizeDelta({640.0f, BannerSize.y});
    tips->GetComponent<engine::Image>()->color = Plate;
    panel->_tipsBG = engine::Ref<SceneObject>(tips);
    panel->_startTip = engine::Ref<SceneObject>(Line(*tips, "StartTip", "1241", {0.0f, 0.0f}));
    panel->_loadingTip = engine::Ref<SceneObject>(Line(*tips, "LoadingTip", "1254", {0.0f, 0.0f}));

    SceneObject* countdown = AddTipImage(root, "CountdownBG");
    countdown->GetComponent<engine::RectTransform>()->SetSizeDelta(BannerSize);
    countdown->GetComponent<engine::Image>()->color = Plate;
    panel->_countdownBG = engine::Ref<SceneObject>(countdown);
    // The count at the left, the two answers side by side at the right.
    SceneObject* text = Line(*countdown, "TipsText", "1117", {-240.0f, 0.0f});
    text->GetComponent<engine::RectTransform>()->SetSizeDelta({480.0f, 70.0f});
    panel->tipsText = engine::Ref<engine::Text>(text->GetComponent<engine::Text>());
    panel->_yesBtn =
        engine::Ref<engine::Button>(AddButton(*countdown, "YesBtn", "1244", 150.0f, {0.2f, 0.6f, 0.25f, 1.0f}));
    panel->_noBtn =
        engine::Ref<engine::Button>(AddButton(*countdown, "NoBtn", "1245", 380.0f, {0.6f, 0.2f, 0.2f, 1.0f}));
}

}  // namespace

void RegisterFightTipsPanel() { engine::TemplateRegistry::Register("Prefabs/UI/Panel/FightTipsPanel", Build); }

}  // namespace content
