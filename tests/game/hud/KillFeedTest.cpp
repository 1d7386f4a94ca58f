/*
 * Drives the kill feed through events and checks the rows it lays out, animates, recycles and
 * fills with kills or taunts. Enter() builds a minimal HUD whose feed holds one template row at
 * index 0, so live rows start at index 1. Broadcasts add rows synchronously, and frames then
 * slide, grow, fade and remove them. Taunts come after a delay and draw their names from the
 * rosters in GameManager, so those tests call Rosters() before Enter() and first wait out the
 * taunts of the battle's start.
 */
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/hud/BattleHUD.h"
#include "game/hud/feed/KillItem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using game::GameEnum;
using game::KillItem;

namespace {

engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->AddComponent<engine::RectTransform>();
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

template <class T>
T* ChildWith(engine::SceneObject& parent, const std::string& name)
{
    return Child(parent, name)->AddComponent<T>();
}

// A HUD with only its feed: a parent whose first child is a row of the three layouts.
class KillFeed : public testing_support::EngineFixture
{
protected:
    // Stores the mode and player name before the HUD component exists, and wires each field before
    // the first frame, so set-up finds everything in place. The layout names Kill, Player and
    // Enemy matter, because Layout() finds them by name.
    void Enter(GameEnum mode)
    {
        game::SaveData::Instance().GameEnum = int(mode);
        game::SaveData::Instance().PlayerData.PlayerName = "Me";
        engine::SceneObject* root = engine::SceneObject::Create("HUD");
        hud = root->AddComponent<game::BattleHUD>();
        engine::SceneObject* feed = Child(*root, "Feed");
        hud->_killSettleParent = feed->GetTransform();
        engine::SceneObject* row = Child(*feed, "Row");
        auto* item = row->AddComponent<KillItem>();
        item->_thisGroup = row->AddComponent<engine::CanvasGroup>();
        engine::SceneObject* kill = Child(*row, "Kill");
        item->_killerName = ChildWith<engine::Text>(*kill, "Killer");
        item->_DeadName = ChildWith<engine::Text>(*kill, "Dead");
        engine::SceneObject* player = Child(*row, "Player");
        item->_playerHead = ChildWith<engine::Image>(*player, "Head");
        item->_playerName = ChildWith<engine::Text>(*player, "Name");
        item->_playerPhiz = ChildWith<engine::Image>(*player, "Phiz");
        engine::SceneObject* enemy = Child(*row, "Enemy");
        item->_enemyHead = ChildWith<engine::Image>(*enemy, "Head");
        item->_enemyName = ChildWith<engine::Text>(*enemy, "Name");
        item->_enemyPhiz = ChildWith<engine::Image>(*enemy, "Phiz");
        // The set-up frame also hides the template row, which the first test checks.
        RunFrames(1);
    }
    engine::Transform& Feed() { return *hud->_killSettleParent; }
    // The index counts the template, so Row(1) is the oldest kill on show. Indexes shift down when
    // a row leaves, so tests that follow one row keep a reference or pointer to it.
    KillItem& Row(int index) { return *Feed().GetChild(index)->GetSceneObject()->GetComponent<KillItem>(); }
    engine::Vector2 At(int index)
    {
        const engine::Vector3 p = Feed().GetChild(index)->GetLocalPosition();
        return {p.x, p.y};
    }
    static void Kill(const std::string& killer, const std::string& dead, bool isTeam)
    {
        // The last argument says whether the killer is on the player's side. The names alone do
        // not have to agree with it.
        game::EventCenter::Broadcast(game::EventTypeEnum::AddKillSettlement, killer, dead, false, isTeam);
    }
    static std::string Layout(KillItem& row)
    {
        // Joins the names of the active layouts, so a row with two of them showing would read
        // "KillPlayer" and fail a comparison with either.
        std::string shown;
        for (const char* name : {"Kill", "Player", "Enemy"})
            if (row.GetTransform()->Find(name)->GetSceneObject()->IsActiveSelf()) shown += name;
        return shown;
    }
    // The rows shown, top down, by their texts.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        // Starts at 1 to leave out the template.
        for (int i = 1; i < Feed().GetChildCount(); ++i)
            rows.push_back(Row(i)._killerName->text + ">" + Row(i)._DeadName->text);
        return rows;
    }

    game::BattleHUD* hud = nullptr;
};

TEST_F(KillFeed, TheTemplateHidesAndNewRowsSlideInFromTheRightBelowTheOlderOnes)
{
    Enter(GameEnum::SINGLE_MODE);
    EXPECT_FALSE(Feed().GetChild(0)->GetSceneObject()->IsActiveSelf());
    Kill("Me", "Zed", true);
    // Read before any frame has run: the row is placed 100 units to the right by the broadcast
    // itself.
    EXPECT_EQ(At(1), (engine::Vector2{100.0f, 0.0f}));
    RunFor(0.3f);
    EXPECT_EQ(At(1), (engine::Vector2{0.0f, 0.0f}));
    Kill("Me", "Ann", true);
    // The second row sits 70 below the first and the third 60 below the second, so the spacing is
    // not uniform.
    EXPECT_EQ(At(2), (engine::Vector2{100.0f, -70.0f}));
    // Added while the second row is still sliding, so both slides must finish without disturbing
    // each other.
    Kill("Me", "Bob", true);
    RunFor(0.3f);
    EXPECT_EQ(At(2), (engine::Vector2{0.0f, -70.0f}));
    EXPECT_EQ(At(3), (engine::Vector2{0.0f, -130.0f}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Me>Zed", "Me>Ann", "Me>Bob"}));
}

// Counted from the first kill: the second comes at 0.5 s and is full size by 0.8 s, the first is
// fading at 2.5 s and gone by 2.8 s, the second has moved up by 3.05 s and has left by 4.05 s.
TEST_F(KillFeed, ARowGrowsStaysFadesAndLeavesWhileTheNextMovesUp)
{
    Enter(GameEnum::SINGLE_MODE);
    Kill("Me", "Zed", true);
    RunFor(0.5f);
    Kill("Me", "Ann", true);
    // The reference outlives the row's place in the feed, because a finished row is detached and
    // deactivated but not destroyed.
    KillItem& first = Row(1);
    EXPECT_FLOAT_EQ(Row(2).GetTransform()->GetLocalScale().x, 0.0f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Row(2).GetTransform()->GetLocalScale().x, 1.0f);
    RunFor(1.7f);  // the first row fades
    EXPECT_GT(first._thisGroup->alpha, 0.0f);
    EXPECT_LT(first._thisGroup->alpha, 1.0f);
    RunFor(0.3f);
    EXPECT_FALSE(first.GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(first.GetTransform()->GetParent(), nullptr);
    RunFor(0.25f);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"Me>Ann"}));
    EXPECT_EQ(At(1), (engine::Vector2{0.0f, 0.0f}));
    RunFor(1.0f);
    EXPECT_EQ(Feed().GetChildCount(), 1);
}

TEST_F(KillFeed, ALeftRowIsReusedWithItsFadeUndone)
{
    Enter(GameEnum::SINGLE_MODE);
    Kill("Me", "Zed", true);
    engine::SceneObject* first = Feed().GetChild(1)->GetSceneObject();
    // Longer than a row's whole life, so the first one is back in reserve before the next kill.
    RunFor(3.0f);
    Kill("Me", "Ann", true);
    ASSERT_EQ(Feed().GetChildCount(), 2);
    EXPECT_EQ(Feed().GetChild(1)->GetSceneObject(), first);
    // The fade had lowered this alpha, so reuse has to restore it or the new kill would be
    // invisible.
    EXPECT_FLOAT_EQ(Row(1)._thisGroup->alpha, 1.0f);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Me>Ann"}));
}

TEST_F(KillFeed, TheKillersSideColoursTheNames)
{
    Enter(GameEnum::SINGLE_MODE);
    Kill("Me", "Zed", true);
    Kill("Zed", "Me", false);
    // Colours are compared with the row's own fields, so changing the palette does not break the
    // test.
    const KillItem& ours = Row(1);
    const KillItem& theirs = Row(2);
    EXPECT_EQ(Layout(Row(1)), "Kill");
    EXPECT_EQ(ours._killerName->color, ours._teamColor);
    EXPECT_EQ(ours._DeadName->color, ours._enemyColor);
    EXPECT_EQ(theirs._killerName->color, theirs._enemyColor);
    EXPECT_EQ(theirs._DeadName->color, theirs._teamColor);
}

TEST(KillItemPhiz, ATauntPictureNamesItsSound)
{
    // The prefix must be "sneer" and the digit 1 to 6. Anything else, a missing digit included,
    // gives 0.
    EXPECT_EQ(KillItem::PhizNumber("sneer1"), 1);
    EXPECT_EQ(KillItem::PhizNumber("sneer6"), 6);
    EXPECT_EQ(KillItem::PhizNumber("sneer7"), 0);
    EXPECT_EQ(KillItem::PhizNumber("sneer"), 0);
    EXPECT_EQ(KillItem::PhizNumber("smile4"), 0);
}

// --- Taunts --------------------------------------------------------------------------------------------------------

std::shared_ptr<game::SportPlayerInfo> Participant(int uid, const std::string& name, int avatar)
{
    auto info = std::make_shared<game::SportPlayerInfo>();
    info->UID = uid;
    info->Name = name;
    info->Avatar = avatar;
    return info;
}

class Taunts : public KillFeed
{
protected:
    // Fills both teams with matching numbers, so a test can work out one value from another:
    // "Foe3" has UID 2003 and avatar 13. Both lists are replaced rather than extended, since the
    // manager is a shared instance.
    void Rosters()
    {
        auto* manager = game::GameManager::Instance();
        manager->OneSportPlayerList = {Participant(1000, "Me", 1)};
        manager->TwoSportPlayerList.clear();
        for (int i = 0; i < 5; ++i) {
            manager->OneSportPlayerList.push_back(Participant(1001 + i, "Mate" + std::to_string(i), 2 + i));
            manager->TwoSportPlayerList.push_back(Participant(2000 + i, "Foe" + std::to_string(i), 10 + i));
        }
    }
    // Counts both the Player and the Enemy layout, since a taunt may appear in either.
    int TauntRows()
    {
        int taunts = 0;
        for (int i = 1; i < Feed().GetChildCount(); ++i)
            if (Layout(Row(i)) != "Kill") ++taunts;
        return taunts;
    }
    // Kills of one kind, each followed by the taunt's wait; how many of them were answered.
    int TauntsAfter(int kills, const std::string& killer, bool isTeam)
    {
        // After each kill, 1.1 s lets a taunt appear and be counted, and 3 s more clears the feed
        // so that it is not counted again with the next kill.
        int taunts = 0;
        for (int i = 0; i < kills; ++i) {
            Kill(killer, "Someone", isTeam);
            RunFor(1.1f);
            taunts += TauntRows();
            RunFor(3.0f);
        }
        return taunts;
    }
};

struct AutoTauntCase
{
    GameEnum mode;
    const char* killer;
    bool isTeam;
    bool taunts;
};

// Uses WithParamInterface because Taunts already derives from the test base class, and
// TestWithParam would bring in a second copy of it.
class AutoTaunt : public Taunts, public testing::WithParamInterface<AutoTauntCase>
{};

TEST_P(AutoTaunt, FollowsAThirdOfTheKillsThatAreNotThePlayersInModesWithRivals)
{
    const AutoTauntCase& c = GetParam();
    Rosters();
    Enter(c.mode);
    // Waits until the feed is empty again, so that early rows are not mistaken for answers to
    // kills.
    RunFor(10.0f);  // past the start taunts
    const int taunts = TauntsAfter(60, c.killer, c.isTeam);
    if (c.taunts) {
        // A third of 60 kills is 20 on average, with a standard deviation near 3.7. The limits are
        // about three deviations away on each side, which leaves room for chance.
        EXPECT_GT(taunts, 8);
        EXPECT_LT(taunts, 32);
    } else {
        EXPECT_EQ(taunts, 0);
    }
}

// The player's own kill goes unanswered even in a mode where a teammate's is answered. From
// ZOMBIE_MODE on, the killer is someone else, so there it is the mode that rules a taunt out.
INSTANTIATE_TEST_SUITE_P(Modes, AutoTaunt,
                         testing::Values(AutoTauntCase{GameEnum::MULTIPLAY_MODE, "Me", true, false},
                                         AutoTauntCase{GameEnum::MULTIPLAY_MODE, "Mate1", true, true},
                                         AutoTauntCase{GameEnum::DEATH_MODE, "Foe2", false, true},
                                         AutoTauntCase{GameEnum::ZOMBIE_MODE, "Zed", false, false},
                                         AutoTauntCase{GameEnum::SURVIVAL_MODE, "Zed", false, false},
                                         AutoTauntCase{GameEnum::SPDEFENCE_MODE, "Zed", false, false},
                                         AutoTauntCase{GameEnum::CHICKEN_MODE, "Bot", false, false}));

TEST_F(Taunts, AnOpponentsTauntShowsItsNameAvatarAndPicture)
{
    Rosters();
    Enter(GameEnum::DEATH_MODE);
    RunFor(10.0f);
    // Starting the routine directly bypasses the one-in-three chance, leaving just its wait before
    // the row appears.
    hud->StartRoutine(hud->EnemyPhiz(false));
    RunFor(1.1f);
    ASSERT_EQ(Feed().GetChildCount(), 2);
    KillItem& row = Row(1);
    EXPECT_EQ(Layout(row), "Enemy");
    EXPECT_EQ(row._enemyName->text.substr(0, 3), "Foe");
    EXPECT_EQ(hud->_enemyName, row._enemyName->text);
    // The avatar follows from the last digit of the name, so "Foe2" must give "12". This works
    // while roster numbers have one digit.
    EXPECT_EQ(hud->_enemyHead, std::to_string(10 + (row._enemyName->text.back() - '0')));
    const int phiz = std::stoi(hud->_enemyPhiz);
    EXPECT_GE(phiz, 1);
    EXPECT_LE(phiz, 6);
}

TEST_F(Taunts, ThePlayersTauntShowsInThePlayerLayout)
{
    game::SaveData::Instance().PlayerData.PlayerAvatar = 7;
    Enter(GameEnum::SINGLE_MODE);
    // No frame is run afterwards: this row, like a kill row, is filled during the broadcast.
    game::EventCenter::Broadcast(game::EventTypeEnum::AddPhizSettlement, std::string("sneer5"));
    KillItem& row = Row(1);
    EXPECT_EQ(Layout(row), "Player");
    EXPECT_EQ(row._playerName->text, "Me");
}

TEST_F(Taunts, ARivalWhoKilledThePlayerTauntsHalfASecondLater)
{
    Rosters();
    Enter(GameEnum::MULTIPLAY_MODE);
    RunFor(10.0f);
    game::EventCenter::Broadcast(game::EventTypeEnum::KillPlayerEnemyPhiz, 2003);
    // The two checks at 0.4 s and 0.6 s bracket the half-second delay.
    RunFor(0.4f);
    EXPECT_EQ(Feed().GetChildCount(), 1);
    RunFor(0.2f);
    ASSERT_EQ(Feed().GetChildCount(), 2);
    // The rival's own taunt uses the Player layout although it comes from the opposing roster.
    EXPECT_EQ(Layout(Row(1)), "Player");
    EXPECT_EQ(Row(1)._playerName->text, "Foe3");
    RunFor(1.0f);  // and an opponent answers
    EXPECT_EQ(Feed().GetChildCount(), 3);
}

TEST_F(Taunts, AnUnknownRivalShowsNothing)
{
    Rosters();
    Enter(GameEnum::MULTIPLAY_MODE);
    RunFor(10.0f);
    // No participant has this UID. The 2 s wait also covers the answer that would follow a known
    // rival's taunt.
    game::EventCenter::Broadcast(game::EventTypeEnum::KillPlayerEnemyPhiz, 2999);
    RunFor(2.0f);
    EXPECT_EQ(Feed().GetChildCount(), 1);
}

TEST_F(Taunts, WithoutARosterNoEnemyTauntsBeforeOneWasSeen)
{
    // With no roster filled and no earlier taunt to repeat, the routine passes its wait and adds
    // no row.
    Enter(GameEnum::SINGLE_MODE);
    hud->StartRoutine(hud->EnemyPhiz(false));
    RunFor(1.5f);
    EXPECT_EQ(Feed().GetChildCount(), 1);
}

}  // namespace
