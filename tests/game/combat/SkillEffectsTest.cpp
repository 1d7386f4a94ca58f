/*
 * Fires skills through the static UseSkill event and checks what shows up in the scene: pieces
 * that rise, stand and sink, the camera effects of night vision, and the colour of a placement
 * preview. The broadcast hands nothing back, so built pieces are searched for by type after a few
 * frames. Night vision is followed on two sides, through the effect components on the camera and
 * through the SetEnemyNightVision event, whose shader names the fixture gathers in looks. The
 * fixture listens from construction to destruction, so the size of looks tells how many times the
 * look was switched.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/AnalogTvEffect.h"
#include "engine/render/Shader.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "game/combat/BuildAutoDestroy.h"
#include "game/combat/BuildColliderCheck.h"
#include "game/combat/CameraControl.h"
#include "game/combat/NightVision.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/state/MediumManager.h"
#include "tests/game/combat/CombatFixture.h"

#include <gtest/gtest.h>

using game::SkillTypeEnum;

namespace combat_test {
namespace {

class SkillEffectsTest : public CombatFixture
{
protected:
    SkillEffectsTest()
    {
        SpawnRig();
        game::EventCenter::AddListener(game::EventTypeEnum::SetEnemyNightVision, Listener());
    }
    ~SkillEffectsTest() override
    {
        // The callback points at this fixture while the event center is reached statically, so one
        // left registered would be called on a destroyed object by a later broadcast.
        game::EventCenter::RemoveListener(game::EventTypeEnum::SetEnemyNightVision, Listener());
    }
    // Builds a new callback on each call, so the removal has to match by object and method, not by
    // the identity of the one that was added.
    game::CallBack<std::shared_ptr<engine::Shader>> Listener() { return {this, &SkillEffectsTest::OnLook}; }
    // A null shader is kept as "none", so that event still adds an entry, and one in which "XRay"
    // is not found.
    void OnLook(std::shared_ptr<engine::Shader> shader) { looks.push_back(shader ? shader->GetName() : "none"); }

    static void Use(SkillTypeEnum type) { game::EventCenter::Broadcast(game::EventTypeEnum::UseSkill, type); }
    static std::vector<game::BuildAutoDestroy*> Pieces() { return engine::FindObjectsOfType<game::BuildAutoDestroy>(); }
    // Takes the first table row of this skill type and looks the duration up by that row's ID.
    // With no such row it returns 0, and the stair test's wait of duration - 0.8 would turn
    // negative.
    static float Duration(SkillTypeEnum type)
    {
        for (const auto& row : game::MediumManager::Instance()->m_skillDatas)
            if (row->SkillTypeEnum == type)
                return game::MediumManager::Instance()->GetSkillPropValueByID(row->ID).duration;
        return 0.0f;
    }
    engine::SceneObject* Camera() const { return rig->GetTransform()->Find("Arms/Main Camera")->GetSceneObject(); }

    std::vector<std::string> looks;
};

TEST_F(SkillEffectsTest, AStairRisesAheadStandsForItsSkillsDurationThenSinksAndGoes)
{
    Use(SkillTypeEnum::Platform);
    RunFrames(2);
    ASSERT_EQ(Pieces().size(), 1u);
    engine::Transform* stair = Pieces()[0]->GetTransform();
    EXPECT_LT(stair->GetPosition().y, -1.5f);
    RunFor(0.6f);
    EXPECT_NEAR(stair->GetPosition().y, 0.0f, 1e-3f);
    // Two units along the rig's forward. Only x and z are compared with it, because the height is
    // checked by itself.
    const engine::Vector3 ahead = rig->GetTransform()->GetPosition() + rig->GetTransform()->GetForward() * 2.0f;
    EXPECT_NEAR(stair->GetPosition().x, ahead.x, 1e-3f);
    EXPECT_NEAR(stair->GetPosition().z, ahead.z, 1e-3f);

    const float duration = Duration(SkillTypeEnum::Platform);
    // With a duration of 10, for example, the checks fall at about 9.8 s, still level, then 10.8
    // s, sinking, then 12.8 s, gone. The stair pointer is read at the second check, so the piece
    // must still exist while it sinks.
    RunFor(duration - 0.8f);
    EXPECT_NEAR(stair->GetPosition().y, 0.0f, 1e-3f);
    RunFor(1.0f);
    EXPECT_LT(stair->GetPosition().y, 0.0f);
    RunFor(2.0f);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(SkillEffectsTest, APieceTurnsWithThePlayersYawOnly)
{
    // The yaw goes on the rig and the pitch on the arms, so a piece that copied the camera's full
    // rotation would tilt.
    rig->GetTransform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    look->arms->GetTransform()->SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
    Use(SkillTypeEnum::Shield);
    RunFrames(2);
    ASSERT_EQ(Pieces().size(), 1u);
    const engine::Quaternion turn = Pieces()[0]->GetTransform()->GetRotation();
    const engine::Vector3 along = turn * engine::Vector3(1.0f, 0.0f, 0.0f);
    // The piece's local z is the axis that points up. If the 40 degree pitch leaked in, up.y would
    // drop to about 0.77, the cosine of 40.
    const engine::Vector3 up = turn * engine::Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(along.y, 0.0f, 1e-3f);  // level, whatever the pitch
    EXPECT_GT(along.x, 0.9f);           // about the player's forward at a yaw near 90
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
}

TEST_F(SkillEffectsTest, AShieldAtTheEdgeOfADeepDropIsNotBuilt)
{
    rig->GetTransform()->SetPosition({0.0f, 10.1f, 0.0f});
    Block("Ledge", {0.0f, 9.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RunFrames(1);
    Use(SkillTypeEnum::Shield);
    // One frame more than the tests that do find a piece, so an empty result isn't just a matter
    // of looking too early.
    RunFrames(3);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(SkillEffectsTest, NightVisionTogglesTheCameraLookAndTheEnemiesXRayKeepingTheEffectsValues)
{
    Use(SkillTypeEnum::NightVision);
    auto* tv = Camera()->GetComponent<engine::AnalogTvEffect>();
    auto* balance = Camera()->GetComponent<engine::WhiteBalanceEffect>();
    ASSERT_TRUE(tv && balance);
    EXPECT_TRUE(tv->IsEnabled());
    EXPECT_FLOAT_EQ(tv->scanlinesCount, 993);
    EXPECT_EQ(balance->mode, engine::WhiteBalanceMode::Simple);
    // No frame has run since the skill was used, so the effects and the enemy look must both
    // change within the broadcast itself.
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_NE(looks[0].find("XRay"), std::string::npos);

    Use(SkillTypeEnum::NightVision);
    EXPECT_FALSE(tv->IsEnabled());
    EXPECT_FALSE(balance->IsEnabled());
    EXPECT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[1].find("XRay"), std::string::npos);

    // Changed while the effect is off: switching on again must reuse the same component and not
    // write its starting values over the 0.3.
    tv->noiseIntensity = 0.3f;
    Use(SkillTypeEnum::NightVision);
    EXPECT_EQ(Camera()->GetComponent<engine::AnalogTvEffect>(), tv);
    EXPECT_TRUE(tv->IsEnabled());
    EXPECT_FLOAT_EQ(tv->noiseIntensity, 0.3f);
}

TEST_F(SkillEffectsTest, CancellingNightVisionWhileOffDoesNothingAndTheReviveResetTurnsItOff)
{
    auto* night = rig->GetComponent<game::NightVision>();
    night->CancelNightVision();
    EXPECT_TRUE(looks.empty());
    Use(SkillTypeEnum::NightVision);
    // The reset goes through holder, not through the night vision component, and must still send
    // the event: one entry for on and one for off.
    holder->UnlockDebuff();
    EXPECT_FALSE(night->isOn);
    EXPECT_EQ(looks.size(), 2u);
}

// The aimed mode's preview: green where it may stand, red while anything but the floor is inside it.
TEST_F(SkillEffectsTest, ThePreviewTurnsRedWhileSomethingButTheFloorIsInsideIt)
{
    auto* preview = engine::SceneObject::Create("Preview");
    engine::SceneObject* block = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    block->GetTransform()->SetParent(preview->GetTransform(), false);
    auto* check = preview->AddComponent<game::BuildColliderCheck>();
    RunFrames(1);
    ASSERT_TRUE(check->material);
    // Reads the material anew at each call, so one lambda serves before and after every trigger.
    const auto colour = [&] { return check->material->GetColor("_Color"); };
    EXPECT_EQ(colour(), check->yesColor);
    auto* floor = engine::SceneObject::Create("Floor")->AddComponent<engine::BoxCollider>();
    // The check knows the floor by this tag; the object's name plays no part.
    floor->GetSceneObject()->SetTag(game::BuildColliderCheck::FloorTag);
    auto* crate = engine::SceneObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    // The trigger handlers are called directly, so the colliders need not overlap and no physics
    // step has to run.
    check->OnTriggerStay(*floor);
    EXPECT_EQ(colour(), check->yesColor);
    check->OnTriggerStay(*crate);
    EXPECT_EQ(colour(), check->noColor);
    EXPECT_EQ(check->material->GetColor("_EmissionColor"), check->noColor);
    // The floor leaving must not clear the red, since the crate is still inside; only the crate's
    // own exit brings the yes colour back.
    check->OnTriggerExit(*floor);
    EXPECT_EQ(colour(), check->noColor);
    check->OnTriggerExit(*crate);
    EXPECT_EQ(colour(), check->yesColor);
}

}  // namespace
}  // namespace combat_test
