/*
 * Brings a test from registered content to the menu, into a battle and past the ready countdown,
 * one call building on the last. The waits step 0.02 s at a time under a frame limit, so a stalled
 * transition fails the test instead of hanging it.
 */
#include "tests/content/battle/BattleSceneFixture.h"

#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"

namespace battle_test {

BattleSceneFixture::BattleSceneFixture() { content::RegisterContent(); }

BattleSceneFixture::~BattleSceneFixture() { engine::SceneRegistry::Clear(); }

std::string BattleSceneFixture::ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }

void BattleSceneFixture::ReachMenu()
{
    GetEngine().GetSceneManager().LoadScene("Start");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
}

void BattleSceneFixture::Enter(game::BattleEntry::Request request)
{
    ReachMenu();
    // A failed assertion returns from Enter alone; the calling test carries on.
    ASSERT_TRUE(game::BattleEntry::Start(request));
    ASSERT_TRUE(
        RunUntil([&] { return ActiveScene().starts_with("Battle") && game::InitGameManager::Instance(); }, 900, 0.02f));
    RunFrames(2, 0.02f);
}

void BattleSceneFixture::StartFighting()
{
    ASSERT_TRUE(RunUntil([] { return game::GameManager::Instance()->IsStart; }, 200, 0.02f));
}

}  // namespace battle_test
