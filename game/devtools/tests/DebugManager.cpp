/*
 * Sets up the zombie test scene and spawns bodies on request. Awake selects the game mode, Start
 * connects the button and begins LoadAndShow, which brings the scene's objects up in stages. A
 * press of the button runs Init, which parses the typed id, lets SpawnFor make the body and sets
 * up its MonsterAgent.
 */
#include "game/devtools/tests/DebugManager.h"

#include "engine/core/Format.h"
#include "engine/core/LiveCopy.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/devtools/tests/AtlasLoading.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>

namespace game::devtools {

namespace {
void Show(const engine::Ref<engine::SceneObject>& object)
{
    if (object) object->SetActive(true);
}
}  // namespace

void DebugManager::Awake()
{
    // The mode is set in Awake so that it is in place before the Start methods run.
    SaveData::Instance().GameEnum = static_cast<int>(GameEnum::ZOMBIE_MODE);
    GameManager::Instance()->SelectZombieModeID = 1;
}

void DebugManager::Start()
{
    if (btn_Init) btn_Init->onClick.AddListener([this] { Init(); });
    StartRoutine(LoadAndShow());
}

engine::Routine DebugManager::LoadAndShow()
{
    // The atlases are registered before any of the scene's objects are shown. The spawn point
    // object then comes up a frame ahead of the controller and BTInit.
    co_await LoadSpriteAtlases(_loadedCount);
    co_await engine::WaitForSeconds(2.0f);
    Show(_initPos);
    co_await engine::NextFrame();
    Show(Controller);
    Show(BTInit);
    co_await engine::WaitForSeconds(1.0f);
    // The battle is looked up after a further second, and its player health is left alone when no
    // battle or battle data exists by then.
    if (InitGameManager* battle = InitGameManager::Instance(); battle && battle->battleData)
        battle->battleData->SetPlayerHp(PlayerHp);
}

engine::SceneObject* DebugManager::SpawnFor(int id) const
{
    // Without a spawn point the body appears at the world origin.
    const engine::Vector3 at = InitPos ? InitPos->GetPosition() : engine::Vector3::Zero();
    // The threshold itself belongs to the zombies: 2000 is looked up in the table, while 2001
    // copies the bot.
    if (id > BotIdThreshold) {
        if (EnemyAgent.empty() || !EnemyAgent.front()) return nullptr;
        engine::SceneObject* copy =
            engine::Instantiate(EnemyAgent.front()->GetSceneObject(), at, engine::Quaternion::Identity());
        copy->SetActive(true);  // the scene keeps its sample asleep
        return copy;
    }
    const auto& rows = MediumManager::Instance()->m_zombieDatas;
    const auto row = std::find_if(rows.begin(), rows.end(), [id](const auto& data) { return data && data->Id == id; });
    if (row == rows.end()) return nullptr;
    // The body's template is found by the name in the data row, so a row without a matching
    // template spawns nothing.
    const engine::Template* body = engine::TemplateRegistry::Find("Prefabs/Zombie/" + (*row)->Name);
    return body ? engine::Instantiate(*body, at, engine::Quaternion::Identity()) : nullptr;
}

MonsterAgent* DebugManager::Init()
{
    // A missing field and text that is not a number both end as an empty optional, so nothing is
    // spawned.
    const auto id = ZombieID ? engine::format::ParseInt(ZombieID->GetText()) : std::nullopt;
    if (!id) return nullptr;
    engine::SceneObject* body = SpawnFor(*id);
    auto* agent = body ? body->GetComponent<MonsterAgent>() : nullptr;
    if (agent) agent->SetData(1.0f, 1.0f);
    return agent;
}

}  // namespace game::devtools
