/*
 * Keeps three records: loaded templates, the live panel of each kind, and the stack of shown
 * panels. A push goes through SetDic and GetPanel, which load and instantiate on first use, and a
 * pop only deactivates the panel, so the next push finds it again. Tips use the same templates and
 * panels but have their own list, so they never pause or resume the stack. A scene change drops
 * the panels and keeps the templates.
 */
#include "game/framework/ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/resources/AssetManager.h"
#include "game/framework/resources/SceneNodePool.h"

namespace game {

UIManager* UIManager::Instance()
{
    if (!_instance) _instance = engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
    return _instance.Get();
}

void UIManager::Start() { engine::DontDestroyOnLoad(GetSceneObject()); }

engine::Transform* UIManager::CanvasTransform()
{
    // The reference reads as none once its canvas has gone with the old scene, so the search runs
    // again in the next one.
    if (!canvasTransform)
        if (engine::SceneObject* found = engine::SceneObject::Find("UICanvas/StackPanel"))
            canvasTransform = found->GetTransform();
    if (!canvasTransform)
        throw engine::MissingReferenceError("The scene has no object UICanvas/StackPanel to hold panels.");
    return canvasTransform.Get();
}

void UIManager::SetDic(UIPanelType panelType)
{
    if (panelObjDict.contains(panelType)) return;
    // TipsPanel, for example, loads "Prefabs/UI/Panel/TipsPanel".
    panelObjDict[panelType] =
        AssetManager::LoadAssetsFormResource<engine::Template>("Prefabs/UI/Panel/" + std::string(ToString(panelType)));
}

UIBase* UIManager::GetPanel(UIPanelType panelType)
{
    // An entry whose panel was destroyed counts as missing, and a new copy replaces it below.
    if (!panelDict.empty())
        if (const auto found = panelDict.find(panelType); found != panelDict.end() && found->second)
            return found->second.Get();
    // Has to be read before the new panel enters panelDict, or it would be false for the first one
    // too.
    const bool firstOfScene = panelDict.empty();
    SetDic(panelType);
    const std::shared_ptr<engine::Template>& original = panelObjDict[panelType];
    if (!original)
        throw engine::MissingReferenceError("No template for the panel " + std::string(ToString(panelType)) + ".");
    engine::SceneObject* copy = engine::Instantiate(*original);
    copy->GetTransform()->SetParent(CanvasTransform(), false);
    // The first panel of a scene keeps its copy name; the menus rely on it.
    if (!firstOfScene) copy->SetName(std::string(ToString(panelType)));
    UIBase* panel = copy->GetComponent<UIBase>();
    if (!panel)
        throw engine::MissingReferenceError("The panel template " + std::string(ToString(panelType)) +
                                            " has no panel component.");
    panelDict[panelType] = panel;
    return panel;
}

// The old top is paused before the new panel is fetched, and the new one joins the stack only
// after its OnEnter. During OnEnter, GetTopObj therefore still returns the previous panel.
void UIManager::Push(UIPanelType panelType, bool logPanel)
{
    SetDic(panelType);
    if (UIBase* top = GetTopObj()) top->OnPause();
    if (logPanel) engine::Log::Info(std::string(ToString(panelType)));
    UIBase* panel = GetPanel(panelType);
    panel->GetSceneObject()->SetActive(true);
    panel->GetTransform()->SetAsLastSibling();
    panel->OnEnter();
    panelStack.emplace_back(panel);
}

void UIManager::PushPanel(UIPanelType panelType) { Push(panelType, false); }

void UIManager::PushPanel(UIPanelType panelType, float time) { StartRoutine(DelayedPush(panelType, time)); }

engine::Routine UIManager::DelayedPush(UIPanelType panelType, float time)
{
    co_await engine::WaitForSeconds(time);
    Push(panelType, true);
}

// The entry leaves the stack before OnExit, so code called from there already sees the panel below
// as the top. The popped panel stays in panelDict for reuse.
void UIManager::PopPanel(const std::string& name)
{
    UIBase* top = GetTopObj();
    if (!top || top->GetSceneObject()->GetName() != name) return;
    panelStack.pop_back();
    top->OnExit();
    top->GetSceneObject()->SetActive(false);
    if (UIBase* next = GetTopObj()) next->OnResume();
}

std::optional<std::string> UIManager::GetTopPanel() const
{
    if (UIBase* top = GetTopObj()) return top->GetSceneObject()->GetName();
    return std::nullopt;
}

// Null for an empty stack, and also when the top panel has been destroyed.
UIBase* UIManager::GetTopObj() const { return panelStack.empty() ? nullptr : panelStack.back().Get(); }

// Finds a panel that is popped and inactive as well, but never creates one.
UIBase* UIManager::GetUI(UIPanelType panelType) const
{
    const auto found = panelDict.find(panelType);
    return found == panelDict.end() ? nullptr : found->second.Get();
}

// With `once` the tip is shown without OnEnter, so the caller has to start whatever OnEnter would.
// A null parent leaves the tip where it is.
void UIManager::PushTips(UIPanelType panelType, engine::Transform* parent, bool once)
{
    SetDic(panelType);
    UIBase* panel = GetPanel(panelType);
    panel->GetSceneObject()->SetActive(true);
    if (parent) panel->GetTransform()->SetParent(parent, true);
    // A tip shown twice is listed once, so PopTips calls its OnExit a single time.
    if (std::find(tipsList.begin(), tipsList.end(), engine::Ref<UIBase>(panel)) == tipsList.end())
        tipsList.emplace_back(panel);
    if (!once) panel->OnEnter();
}

void UIManager::PopTips()
{
    // Tips destroyed by a scene change read as none and are skipped.
    for (const engine::Ref<UIBase>& ref : tipsList)
        if (UIBase* tip = ref.Get()) {
            tip->OnExit();
            tip->GetSceneObject()->SetActive(false);
        }
    tipsList.clear();
}

// Stacked panels get no OnExit here; they are just forgotten. Emptying panelDict also makes the
// next GetPanel treat its panel as the first of the scene.
void UIManager::ChangeScene(const std::string& name, std::optional<int> index)
{
    panelStack.clear();
    panelDict.clear();
    AudioManager::Instance()->StopBgm();
    GameManager* gameManager = GameManager::Instance();
    gameManager->IsStart = false;
    gameManager->LoadingSceneName = name;
    if (index) gameManager->LoadingSceneIndex = *index;  // the name form leaves the last index as it was
    engine::Engine::Current().GetSceneManager().LoadScene("LoadingScene");
    engine::Resources::UnloadUnusedAssets();
    SceneNodePool::Instance()->DropDelayStopCoroutine();
}

void UIManager::LoadScene(int index) { ChangeScene(std::string(), index); }

void UIManager::LoadScene(const std::string& name) { ChangeScene(name, std::nullopt); }

void UIManager::LoadScene(const std::string& name, float time) { StartRoutine(DelayedLoad(name, time)); }

// The name is taken by value because the caller's string may be gone when the wait ends.
engine::Routine UIManager::DelayedLoad(std::string name, float time)
{
    co_await engine::WaitForSeconds(time);
    LoadScene(name);
}

// Registers a panel that already exists: it becomes the top without OnEnter or a pause of the one
// below. As panelDict is then no longer empty, panels created later are named after their kind.
void UIManager::SetDefaultPopPanel(UIPanelType panelType, UIBase* panel)
{
    if (panelDict.contains(panelType))
        throw std::invalid_argument("The panel " + std::string(ToString(panelType)) + " is already registered.");
    panelDict[panelType] = panel;
    panelStack.emplace_back(panel);
}

void UIManager::ShowTimesTip(engine::SceneObject* object)
{
    engine::Transform* transform = object->GetTransform();
    transform->SetParent(CanvasTransform());
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetAsLastSibling();
    object->SetActive(true);
}

}  // namespace game
