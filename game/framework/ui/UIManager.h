#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/UIPanelType.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Opens panels from "Prefabs/UI/Panel/<kind>" on demand, keeps one live panel per kind in the scene, stacks them
// (the top one is the active screen), shows tips beside the stack and changes scenes through "LoadingScene".
// Survives scene loads; the panels die with their scene.
class UIManager : public engine::Behaviour
{
public:
    static UIManager* Instance();

    void PushPanel(UIPanelType panelType);
    // After `time` seconds of game time; still happens when the scene changed meanwhile.
    void PushPanel(UIPanelType panelType, float time);
    // Pops the top panel only when its object is named exactly `name`.
    void PopPanel(const std::string& name);
    std::optional<std::string> GetTopPanel() const;
    UIBase* GetPeek() const { return GetTopObj(); }
    UIBase* GetTopObj() const;
    UIBase* GetUI(UIPanelType panelType) const;

    void PushTips(UIPanelType panelType, engine::Transform* parent, bool once);
    void PopTips();

    void LoadScene(int index);
    void LoadScene(const std::string& name);
    void LoadScene(const std::string& name, float time);

    void SetDefaultPopPanel(UIPanelType panelType, UIBase* panel);
    void ClearStack() { panelStack.clear(); }
    void ShowTimesTip(engine::SceneObject* object);
    // The parent of all panels: "UICanvas/StackPanel" of the current scene.
    engine::Transform* CanvasTransform();

    std::size_t StackDepth() const { return panelStack.size(); }

protected:
    void Start() override;

private:
    void SetDic(UIPanelType panelType);
    UIBase* GetPanel(UIPanelType panelType);
    void Push(UIPanelType panelType, bool logPanel);
    // Empties the stack, stops the music, records the target and goes through "LoadingScene".
    void ChangeScene(const std::string& name, std::optional<int> index);
    engine::Routine DelayedPush(UIPanelType panelType, float time);
    engine::Routine DelayedLoad(std::string name, float time);

    static inline engine::Ref<UIManager> _instance;
    std::map<UIPanelType, std::shared_ptr<engine::Template>> panelObjDict;
    std::map<UIPanelType, engine::Ref<UIBase>> panelDict;
    std::vector<engine::Ref<UIBase>> panelStack;
    std::vector<engine::Ref<UIBase>> tipsList;
    engine::Ref<engine::Transform> canvasTransform;
};

}  // namespace game
