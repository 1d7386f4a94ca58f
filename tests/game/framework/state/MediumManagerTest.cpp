/*
 * Checks lookups and grants of the state manager: scenes by match count, sprites, guns and skills
 * the player owns, and the lock on video requests. A separate test covers the grouping of zombie
 * names by level. Tests fill the manager's tables and the save directly, then ask the manager,
 * which joins the two by id. An id may exist on one side only, and several tests pin down what
 * comes back then.
 */
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "engine/core/Time.h"
#include "engine/ui/Texture.h"
#include "game/framework/state/ZombieTypeList.h"
#include "tests/game/framework/state/StateFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using game::MediumManager;
using game::SpriteAtlasEnum;

class MediumManagerTest : public state_test::StateFixture
{
protected:
    void AddMatchScene(int id, int sceneID)
    {
        auto row = std::make_shared<game::MatchSceneData>();
        row->Id = id;
        row->SceneID = sceneID;
        manager->m_matchSceneDatas.push_back(row);
    }

    static std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name)
    {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        auto sprite = engine::Sprite::Create(texture);
        // The atlas is given no name in Add, so the sprite has to carry the name it will be looked
        // up by.
        sprite->SetName(name);
        return sprite;
    }
};

TEST_F(MediumManagerTest, SceneIndexCyclesThroughElevenIds)
{
    // Ids 1 and 12 get no row on purpose, so that a count leading to id 1 shows the result for a
    // missing scene.
    for (int id = 2; id <= 11; ++id)
        AddMatchScene(id, 100 + id);
    struct Case
    {
        int matchCount;
        int expected;
    };
    // The id is the count modulo 11, with remainder 0 standing for 11. So 13 gives id 2 and scene
    // 102, 22 gives id 11 and scene 111, and 12 gives id 1, which has no row and yields -1.
    const Case cases[] = {{0, 111}, {11, 111}, {22, 111}, {13, 102}, {5, 105}, {12, -1}, {1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(manager->GetSceneIndex(c.matchCount), c.expected) << c.matchCount;
}

TEST(ZombieTypeList, GroupsNamesByLevelWithEmptyEntriesForMissingLevels)
{
    std::vector<std::shared_ptr<game::ZombieData>> rows;
    for (auto [name, level] : {std::pair{"Walker", 1}, {"Runner", 2}, {"Brute", 4}, {"Crawler", 1}, {"Decoy", 0}}) {
        auto row = std::make_shared<game::ZombieData>();
        row->Name = name;
        row->Level = level;
        rows.push_back(row);
    }
    const auto levels = game::GroupZombieNamesByLevel(rows);
    // Level 1 sits at index 0 and names keep their row order. No row has level 3, so its entry is
    // empty but still there to hold Brute at index 3; Decoy with level 0 is left out.
    const std::vector<std::vector<std::string>> expected = {{"Walker", "Crawler"}, {"Runner"}, {}, {"Brute"}};
    EXPECT_EQ(levels, expected);
}

TEST_F(MediumManagerTest, SpritesComeFromRegisteredAtlasesAndTheIconCacheWins)
{
    // Before any atlas is registered, both lookups answer with null and do not throw.
    EXPECT_EQ(manager->GetUISprite(SpriteAtlasEnum::WeaponAtlas, "AK"), nullptr);
    EXPECT_EQ(manager->GetGunSprite("AK"), nullptr);

    auto atlas = std::make_shared<engine::SpriteAtlas>("WeaponAtlas");
    const auto atlasSprite = MakeSprite("AK");
    atlas->Add(atlasSprite);
    manager->AddSpriteAtlas("WeaponAtlas", atlas);
    EXPECT_EQ(manager->GetUISprite(SpriteAtlasEnum::WeaponAtlas, "AK"), atlasSprite);
    EXPECT_EQ(manager->GetUISprite(SpriteAtlasEnum::OtherAtlas, "AK"), nullptr);
    // No icon has been added for this gun yet, so the lookup falls back to the weapon atlas.
    EXPECT_EQ(manager->GetGunSprite("AK"), atlasSprite);

    // These sprites share the name of the atlas sprite, so only comparing pointers tells which
    // source answered.
    const auto firstIcon = MakeSprite("AK");
    const auto rendered = MakeSprite("AK");
    manager->AddGunSprites("AK", firstIcon);
    EXPECT_EQ(manager->GetGunSprite("AK"), firstIcon);
    manager->AddGunSprites("AK", rendered);
    EXPECT_EQ(manager->GetGunSprite("AK"), rendered);

    // Adding an icon twice replaces it, but an atlas name can be registered only once.
    EXPECT_THROW(manager->AddSpriteAtlas("WeaponAtlas", atlas), std::invalid_argument);
}

// Counts how often the event reaches it, so a test can tell one notification from two.
class PowerListener
{
public:
    void OnPower() { ++heard; }
    int heard = 0;
};

TEST_F(MediumManagerTest, GrantingAGunAddsItOnceThenCountsCards)
{
    const auto row = AddGunRow(7, 10.0f, 30, 5.0f, 50.0f);
    PowerListener listener;
    // Kept in a variable because the same callback is needed again to remove the listener.
    const game::CallBack<> callBack(&listener, &PowerListener::OnPower);
    game::EventCenter::AddListener(game::EventTypeEnum::FreshPlayerPower, callBack);

    manager->AddGunDataInSaveGunDataDic(*row);
    ASSERT_TRUE(Save().SaveGunDataDic->contains(7));
    const auto gun = Save().SaveGunDataDic->at(7);
    EXPECT_EQ(gun->GunLevel, 0);
    EXPECT_EQ(gun->GunHave, 1);
    EXPECT_EQ(gun->GunCardNum, 0);
    EXPECT_EQ(listener.heard, 1);

    // Granting an owned gun again keeps the same entry object and raises its card count from 0 to
    // 1. The event is not sent a second time.
    manager->AddGunDataInSaveGunDataDic(*row);
    EXPECT_EQ(Save().SaveGunDataDic->at(7), gun);
    EXPECT_EQ(gun->GunCardNum, 1);
    EXPECT_EQ(listener.heard, 1);

    // The listener is a local while EventCenter is reached through static calls, so it is
    // unregistered before it goes out of scope.
    game::EventCenter::RemoveListener(game::EventTypeEnum::FreshPlayerPower, callBack);
}

TEST_F(MediumManagerTest, OwnedListsFollowTheSaveInGrantOrderAndMarkIdsWithoutRows)
{
    const auto gunOne = AddGunRow(1, 1, 1, 1, 1);
    const auto gunThree = AddGunRow(3, 1, 1, 1, 1);
    OwnGun(3);
    OwnGun(9);  // no table row
    OwnGun(1);
    // The order 3, 9, 1 matches neither the table nor the ids, so it can only come from the save.
    // Gun 9 holds its place as null, which callers have to check for.
    const std::vector<std::shared_ptr<game::GunData>> expected = {gunThree, nullptr, gunOne};
    EXPECT_EQ(manager->GetAlreadyHasGunList(), expected);

    std::vector<std::shared_ptr<game::SkillData>> skills;
    // The optional has to hold a dictionary before the loop can add entries through it.
    Save().SaveSkillDataDic.emplace();
    for (const int id : {7, 1, 5}) {
        auto skill = std::make_shared<game::SkillData>();
        skill->ID = id;
        manager->m_skillDatas.push_back(skill);
        skills.push_back(skill);
        (*Save().SaveSkillDataDic)[id] = std::make_shared<game::SaveSkillData>(1, 1);
    }
    EXPECT_EQ(manager->GetAlreadyHasSkillDatas(), skills);
}

TEST_F(MediumManagerTest, TheVideoRequestLockOpensAfterOneSecondOfScaledTime)
{
    // Puts the manager in the state of a request just made: asking is blocked and the full waiting
    // time is still to run.
    manager->CanAsk = false;
    manager->reduceTime = manager->AskTime;
    engine::Time::SetTimeScale(0.0f);  // a video is showing
    // At time scale 0 these three seconds add no scaled time, so the lock must not move.
    RunFor(3.0f, 0.1f);
    EXPECT_FALSE(manager->CanAsk);
    engine::Time::SetTimeScale(1.0f);
    // The steps stop at 0.9 and then 1.1 seconds, a margin on either side of the limit that keeps
    // float rounding from deciding the result.
    RunFor(0.9f, 0.1f);
    EXPECT_FALSE(manager->CanAsk);
    RunFor(0.2f, 0.1f);
    EXPECT_TRUE(manager->CanAsk);
}

TEST(MediumManagerText, RemoveNotNumberKeepsOnlyDigits)
{
    // Digits keep their order and the minus sign is dropped as well, so the "-3" adds just a 3.
    EXPECT_EQ(MediumManager::RemoveNotNumber("a1b22-3 x"), "1223");
    EXPECT_EQ(MediumManager::RemoveNotNumber("none"), "");
}

}  // namespace
