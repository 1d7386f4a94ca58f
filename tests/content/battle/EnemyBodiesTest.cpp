#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

namespace {

class EnemyBodies : public battle_test::BattleSceneFixture
{};

TEST_F(EnemyBodies, EveryBodyTemplateCarriesItsControllerHealthAttackAndHead)
{
    std::vector<std::string> paths;
    for (const char* zombie : {"Walker", "Crawler", "Runner", "Spitter", "Leaper", "Bloater", "Brute", "Medic",
                               "Broodmother", "Stalker", "Tank", "Abomination", "小蜘蛛"})
        paths.push_back(std::string("Prefabs/Zombie/") + zombie);
    for (const char* word : {"Pistol", "SMG", "Rifle", "SR", "ShotGun"}) {
        paths.push_back(std::string("Prefabs/Enemy/") + word + "EnemyNew");
        paths.push_back(std::string("Prefabs/Team/") + word + "TeammateNew");
    }
    for (const auto& path : paths) {
        const auto original = engine::Resources::Load<engine::Template>(path);
        ASSERT_TRUE(original) << path;
        engine::SceneObject* body = engine::Instantiate(*original);
        auto* agent = body->GetComponent<game::MonsterAgent>();
        ASSERT_NE(agent, nullptr) << path;
        EXPECT_NE(agent->AttackAgent(), nullptr) << path;
        EXPECT_NE(agent->Mhealth(), nullptr) << path;
        EXPECT_NE(agent->Agent(), nullptr) << path;
        EXPECT_FALSE(agent->_thisBTs.empty()) << path;
        EXPECT_EQ(body->GetTransform()->Find("Hips/Spine/Head")->GetSceneObject()->GetTag(), "Head") << path;
        engine::Destroy(body);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Animator"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Tree"), 0);
}

}  // namespace
