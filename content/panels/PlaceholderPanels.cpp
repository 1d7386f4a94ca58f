#include "content/ContentParts.h"
#include "content/panels/PlaceholderPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIPanelType.h"

#include <string>

namespace content {

namespace {
// These kinds have builders of their own.
bool HasOwnTemplate(game::UIPanelType type)
{
    using game::UIPanelType;
    return type == UIPanelType::UILoadingPanel || type == UIPanelType::TipsPanel ||
           type == UIPanelType::PowerTipsPanel || type == UIPanelType::LightTipsPanel ||
           type == UIPanelType::UIJuHuaPanel || type == UIPanelType::UIMainContentPanel ||
           type == UIPanelType::UIGetRewardPanel || type == UIPanelType::UIOpenBoxPanel ||
           type == UIPanelType::UIRatePanel;
}
}  // namespace

void RegisterPlaceholderPanels()
{
    for (int id = 0; id < game::UIPanelTypeCount; ++id) {
        const auto type = static_cast<game::UIPanelType>(id);
        if (HasOwnTemplate(type)) continue;
        engine::TemplateRegistry::Register("Prefabs/UI/Panel/" + std::string(game::ToString(type)),
                                           [](engine::SceneObject& root) {
                                               root.AddComponent<engine::RectTransform>();
                                               root.AddComponent<PlaceholderPanel>();
                                           });
    }
}

}  // namespace content
