/*
 * Loads each named level file, builds it in a scene of its own and compares the file's marker
 * groups with the world that results. The tests read points from the returned LevelFile and look
 * them up in the nav mesh or among the reflection probes, so Load has to run first in each test.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/ReflectionProbe.h"
#include "game/battle/level/LevelBuilder.h"
#include "game/battle/level/LevelFile.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using game::GameEnum;
using game::LevelFile;

namespace {

class LevelLayout : public testing_support::EngineFixture, public testing::WithParamInterface<std::string>
{
protected:
    ~LevelLayout() override { engine::SceneRegistry::Clear(); }

    // Builds the level alone in a scene of its own and lets the nav mesh be made.
    LevelFile Load()
    {
        std::optional<LevelFile> level = LevelFile::Load(GetParam());
        EXPECT_TRUE(level.has_value());
        // The builder runs later, during LoadScene, so the lambda keeps its own copy of the level.
        engine::SceneRegistry::Register("Layout", 40, [level](engine::Scene&) { game::LevelBuilder::Build(*level); });
        GetEngine().GetSceneManager().LoadScene("Layout");
        // The scene has to run a frame before the tests can query the nav mesh.
        RunFrames(1);
        return *level;
    }
};

}  // namespace

TEST_P(LevelLayout, ParsesCleanlyAndEveryModeCanPlayIt)
{
    const LevelFile level = Load();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // CHICKEN_MODE is left out, as it needs EquipPos markers that the yard, for one, lacks.
    for (GameEnum mode :
         {GameEnum::SINGLE_MODE, GameEnum::ZOMBIE_MODE, GameEnum::MULTIPLAY_MODE, GameEnum::SURVIVAL_MODE,
          GameEnum::DEATH_MODE, GameEnum::SPDEFENCE_MODE, GameEnum::MATCH_MODE})
        EXPECT_TRUE(level.MissingGroupsFor(mode).empty()) << game::EnumName(mode);
}

TEST_P(LevelLayout, SpawnAndWayPointsStandOnTheNavMesh)
{
    const LevelFile level = Load();
    ASSERT_NE(engine::NavMeshSystem::Get().GetWorld(), nullptr);
    for (const char* group : {"MultiMode/Team", "MultiMode/Enemy", "ZombieMode", "WayPoint"})
        for (const engine::Vector3& point : level.Group(group)) {
            // A point may lie up to 0.6 from the mesh, which allows for small height differences
            // but not for a spot off the walkable ground.
            std::optional<engine::NavHit> hit = engine::NavMesh::SamplePosition(point, 0.6f);
            EXPECT_TRUE(hit.has_value()) << group << " (" << point.x << ", " << point.y << ", " << point.z << ")";
        }
}

TEST_P(LevelLayout, SomeWayPointLiesFarFromEverySpawnPoint)
{
    const LevelFile level = Load();
    for (const char* side : {"MultiMode/Team", "MultiMode/Enemy"})
        for (const engine::Vector3& spawn : level.Group(side)) {
            bool far = false;
            // Compares squared lengths, so 400 means 20 m. An offset of (12, 0, 16) gives 144 +
            // 256 = 400 and is not far enough; one way point beyond that is enough for a spawn.
            for (const engine::Vector3& way : level.Group("WayPoint"))
                far |= (way - spawn).SqrMagnitude() > 400.0f;
            EXPECT_TRUE(far) << side << " (" << spawn.x << ", " << spawn.z << ")";
        }
}

// The players' guns and the cars between them reflect a probe wherever a side starts.
TEST_P(LevelLayout, EverySpawnPointLiesInAReflectionProbesBox)
{
    const LevelFile level = Load();
    const auto probes = engine::FindObjectsOfType<engine::ReflectionProbe>();
    // Without probes every spawn point would fail in turn; stopping here gives one clear failure.
    ASSERT_FALSE(probes.empty());
    for (const char* side : {"MultiMode/Team", "MultiMode/Enemy"})
        for (const engine::Vector3& spawn : level.Group(side))
            EXPECT_TRUE(std::any_of(probes.begin(), probes.end(),
                                    [&](const engine::ReflectionProbe* probe) { return probe->Contains(spawn); }))
                << side << " (" << spawn.x << ", " << spawn.z << ")";
}

// Each test above runs once per name, 4 x 5 = 20 runs. A new level file is covered once its name
// is added here.
INSTANTIATE_TEST_SUITE_P(Layouts, LevelLayout, testing::Values("yard", "street", "warehouse", "field", "courtyard"));
