#include "content/ContentParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace content {

// Every scene change after the first passes through here.
void RegisterLoadingScene()
{
    engine::SceneRegistry::Register("LoadingScene", 1, [](engine::Scene&) {
        engine::SceneObject* canvas = BuildUICanvas();
        engine::Instantiate("Prefabs/UI/Panel/UILoadingPanel", canvas->GetTransform()->Find("StackPanel"))
            ->SetName("UILoadingPanel");
    });
}

}  // namespace content
