#include "content/ContentParts.h"
#include "content/panels/PlaceholderPanel.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIPanelType.h"

#include <string>

namespace content {

namespace {
// The shop and reward panels, built by their own builders.
bool IsRewardPanel(game::UIPanelType type)
{
    using game::UIPanelType;
    return type == UIPanelType::UIShopPanel || type == UIPanelType::UIPurchasePanel ||
           type == UIPanelType::UILevelPermitPanel || type == UIPanelType::UISignInPanel ||
           type == UIPanelType::UIRotatePanel || type == UIPanelType::UILevelRewardPanel ||
           type == UIPanelType::UIFirstChargePanel;
}

// The mode lobbies and the leaderboard.
bool IsLobby(game::UIPanelType type)
{
    using game::UIPanelType;
    return type == UIPanelType::UIMatchPanel || type == UIPanelType::UIRankPanel ||
           type == UIPanelType::UIChickenPanel || type == UIPanelType::UIChallengePanel ||
           type == UIPanelType::UIFightPanel;
}
// These kinds have builders of their own.
bool HasOwnTemplate(game::UIPanelType type)
{
    using game::UIPanelType;
    // This list and the real builders must change together. A kind with a builder that is missing
    // here would have its path registered a second time, and a kind listed without a builder would
    // get no template from the loop below.
    return IsRewardPanel(type) || type == UIPanelType::UILoadingPanel || type == UIPanelType::TipsPanel ||
           type == UIPanelType::PowerTipsPanel || type == UIPanelType::LightTipsPanel ||
           type == UIPanelType::UIJuHuaPanel || type == UIPanelType::UIMainContentPanel ||
           type == UIPanelType::UIGetRewardPanel || type == UIPanelType::UIOpenBoxPanel ||
           type == UIPanelType::UIRatePanel || type == UIPanelType::UISettingPanel ||
           type == UIPanelType::UIReadyPanel || type == UIPanelType::UIQuitTipsPanel ||
           type == UIPanelType::UICompletePanel || type == UIPanelType::UIMutilInfoPanel ||
           type == UIPanelType::UIMissionPanel || type == UIPanelType::UIStagePanel ||
           type == UIPanelType::UIEquipPanel || type == UIPanelType::UISkillPanel ||
           type == UIPanelType::UIAvatarPanel || IsLobby(type);
}
// The menu frame's tabs: switched away by the other tabs, never closed.
bool IsTab(game::UIPanelType type)
{
    using game::UIPanelType;
    // UIWeaponStore, for example, is not in HasOwnTemplate, so it gets its placeholder as a tab,
    // without backdrop or back button.
    return type == UIPanelType::UIShopPanel || type == UIPanelType::UIWeaponStore;
}

// A tab names its kind in the frame's middle; a dialog covers the screen and has a back button.
void BuildPlaceholder(engine::SceneObject& root, game::UIPanelType type)
{
    FillParent(root);
    auto* panel = root.AddComponent<PlaceholderPanel>();
    const std::string name(game::ToString(type));
    if (!IsTab(type)) AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.75f});
    AddLabel(root, "Title", {1000.0f, 90.0f}, name + "\ncoming soon", 48, engine::Color{1.0f, 0.85f, 0.3f, 1.0f});
    if (IsTab(type)) return;
    engine::Button* back =
        Localise(AddButton(root, "Back", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "BACK", 44), "1242");
    Place(back->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 160.0f});
    // The click handler keeps a Ref instead of the raw pointer and tests it at each click, so
    // nothing is called once the Ref yields null.
    const engine::Ref<PlaceholderPanel> self(panel);
    back->onClick.AddListener([self] {
        if (PlaceholderPanel* placeholder = self.Get()) placeholder->ClosePanel();
    });
}
}  // namespace

void RegisterPlaceholderPanels()
{
    // The cast relies on the enum values running from 0 to UIPanelTypeCount - 1 without gaps.
    for (int id = 0; id < game::UIPanelTypeCount; ++id) {
        const auto type = static_cast<game::UIPanelType>(id);
        if (HasOwnTemplate(type)) continue;
        // The kind is captured by value because the loop variable is gone by the time a stored
        // builder runs.
        engine::TemplateRegistry::Register("Prefabs/UI/Panel/" + std::string(game::ToString(type)),
                                           [type](engine::SceneObject& root) { BuildPlaceholder(root, type); });
    }
}

}  // namespace content
