/*
 * Checks the ways a hit can reach a health component: the short call, the HitCallback message and
 * the search from a struck object. RecordingHealth is the receiver in these tests. Its short
 * overload passes the hit to ForwardShortHit, which comes back through the long overload, where
 * the hit is stored for reading.
 */
#include "game/combat/HealthManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

#include <any>
#include <vector>

namespace {

struct Hit
{
    int UID;
    engine::Vector3 location;
    float damage;
    engine::Collider* bodyPart;
    engine::SceneObject* origin;
    float headShotRatio;
};

// A receiver that records full hits and forwards short ones, as every real receiver does.
class RecordingHealth : public game::HealthManager
{
public:
    std::vector<Hit> hits;

    using HealthManager::TakeDamage;
    void TakeDamage(int UID, engine::Vector3 location, engine::Vector3 /*direction*/, float damage,
                    engine::Collider* bodyPart, engine::SceneObject* origin, float headShotRatio) override
    {
        hits.push_back({UID, location, damage, bodyPart, origin, headShotRatio});
    }
    void TakeDamage(int UID, float damage, engine::SceneObject* origin) override
    {
        ForwardShortHit(UID, damage, origin);
    }
};

class HealthManagerTest : public testing_support::EngineFixture
{};

TEST_F(HealthManagerTest, ShortHitArrivesAsAFullHitThatCannotBeAHeadShot)
{
    auto* body = engine::SceneObject::Create("Body");
    auto* health = body->AddComponent<RecordingHealth>();
    auto* origin = engine::SceneObject::Create("Volume");

    health->TakeDamage(1, 99999.0f, origin);

    ASSERT_EQ(health->hits.size(), 1u);
    EXPECT_EQ(health->hits[0].UID, 1);
    EXPECT_EQ(health->hits[0].bodyPart, nullptr);
    EXPECT_EQ(health->hits[0].origin, origin);
    // The ratio of 3 is still delivered with a short hit; the null body part is what leaves
    // nothing to recognise as a head.
    EXPECT_FLOAT_EQ(health->hits[0].headShotRatio, 3.0f);
    EXPECT_FLOAT_EQ(health->hits[0].location.x, 0.0f);
}

TEST_F(HealthManagerTest, HitCallbackMessageIsAFullHitFromTheEnvironment)
{
    auto* body = engine::SceneObject::Create("Body");
    auto* health = body->AddComponent<RecordingHealth>();
    auto* head = body->AddComponent<engine::BoxCollider>();

    // Location and direction differ in y, 2 against 0, so the location check below would catch the
    // two being swapped.
    const game::HealthManager::DamageInfo info({1, 2, 3}, {0, 0, 1}, 25.0f, head, nullptr);
    body->SendMessage("HitCallback", std::any(info));

    ASSERT_EQ(health->hits.size(), 1u);
    // The message content has no UID, so the full hit arrives with 0.
    EXPECT_EQ(health->hits[0].UID, 0);
    EXPECT_EQ(health->hits[0].bodyPart, head);
    EXPECT_FLOAT_EQ(health->hits[0].damage, 25.0f);
    EXPECT_FLOAT_EQ(health->hits[0].location.y, 2.0f);
}

TEST_F(HealthManagerTest, ReceiverIsFoundOnTheStruckObjectsParentsOrRoot)
{
    auto* body = engine::SceneObject::Create("Body");
    auto* health = body->AddComponent<RecordingHealth>();
    auto* spine = engine::SceneObject::Create("Spine");
    spine->GetTransform()->SetParent(body->GetTransform());
    auto* head = engine::SceneObject::Create("Head");
    head->GetTransform()->SetParent(spine->GetTransform());
    auto* loose = engine::SceneObject::Create("Crate");

    // The head is two levels below the component, so looking at the direct parent alone would not
    // be enough. An object with no receiver above it and a null object both give null.
    EXPECT_EQ(game::HealthManager::FindOn(head), health);
    EXPECT_EQ(game::HealthManager::FindOnRoot(head), health);
    EXPECT_EQ(game::HealthManager::FindOn(loose), nullptr);
    EXPECT_EQ(game::HealthManager::FindOn(nullptr), nullptr);
}

}  // namespace
