#include "content/battle/BattleGround.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/SkillBase.h"
#include "game/combat/SkillManager.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/state/MediumManager.h"
#include "game/hud/BattleHUD.h"
#include "game/hud/TouchController.h"
#include "game/hud/UIMutilInfoPanel.h"
#include "game/hud/royale/ChickenPropManager.h"
#include "game/hud/royale/CollectEquipUIMng.h"
#include "game/hud/royale/EquipTips.h"
#include "engine/ui/Button.h"
#include "tests/content/hud/HudBattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Vector2;

constexpr float CanvasHeight = 1080.0f;

struct Box
{
    Vector2 min, max;
    bool Overlaps(const Box& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Box Grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
    bool Inside(const Box& o) const
    {
        return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y;
    }
};

// The touch layer of the battle, with three skills on its bar, laid out on canvases of several widths (the canvas
// keeps 1080 units of height: a 4:3 tablet is 1440 wide, a 19.5:9 phone 2340).
class TouchLayout : public hud_test::HudBattleFixture
{
protected:
    TouchLayout()
    {
        ReachMenu();  // start-up loads the tables
        screen = engine::SceneObject::Create("Screen");
        screen->AddComponent<engine::RectTransform>()->SetSizeDelta({1920.0f, CanvasHeight});
        layer = engine::Instantiate(content::TouchHUDPath, screen->GetTransform());
        auto* touch = layer->GetComponent<game::TouchController>();
        int slot = 0;
        for (const auto& row : game::MediumManager::Instance()->m_skillDatas)
            if (slot < 3 && row->SkillTypeEnum != game::SkillTypeEnum::NightVision)
                touch->skillBar->SetUpSkill(slot++, *row);
        EXPECT_EQ(slot, 3);
    }

    // Every control a thumb presses, by name, in screen units from the bottom-left corner; hidden ones too (the
    // extra fire button of the manual mode, the taunt pictures).
    std::map<std::string, Box> Controls(float width)
    {
        screen->GetComponent<engine::RectTransform>()->SetSizeDelta({width, CanvasHeight});
        std::map<std::string, Box> boxes;
        const auto add = [&](engine::SceneObject* object) {
            std::string name = object->GetName();
            if (object->GetComponent<game::SkillBase>()) name += std::to_string(boxes.size());
            boxes[name] = BoxOf(*object, width);
        };
        for (auto* button : layer->GetComponentsInChildren<engine::TouchButton>(true))
            add(button->GetSceneObject());
        for (auto* stick : layer->GetComponentsInChildren<engine::TouchStick>(true))
            add(stick->GetSceneObject());
        return boxes;
    }

    // The battle HUD's pieces that share the screen with the controls: the health bar, the top bars and a kill feed
    // of `rows` rows resting where the feed puts them.
    std::map<std::string, Box> HudPieces(float width, int rows)
    {
        if (!hud) {
            hud = engine::Instantiate(content::BattleHUDPath, screen->GetTransform());
            const auto* view = hud->GetComponent<game::BattleHUD>();
            engine::Transform* feed = view->_killSettleParent.Get();
            for (int i = 1; i <= rows; ++i) {
                engine::SceneObject* row = engine::Instantiate(feed->GetChild(0)->GetSceneObject(), feed);
                row->GetTransform()->SetLocalPosition({0.0f, game::BattleHUD::KillRowY(i), 0.0f});
                row->GetTransform()->SetLocalScale(engine::Vector3::One());  // grown in
                row->SetName("KillRow" + std::to_string(i));
            }
        }
        screen->GetComponent<engine::RectTransform>()->SetSizeDelta({width, CanvasHeight});
        std::map<std::string, Box> boxes;
        const auto* view = hud->GetComponent<game::BattleHUD>();
        for (engine::SceneObject* piece :
             {hud->GetTransform()->Find("BattleHUD/HpBar")->GetSceneObject(), view->_singleTop.Get(),
              view->_zombieTop.Get(), view->_mutilTop.Get(), view->_deathTop.Get(), view->_zombieTopUnless.Get(),
              view->_zombieTopDefense.Get()})
            boxes[piece->GetName()] = BoxOf(*piece, width);
        engine::Transform* feed = view->_killSettleParent.Get();
        for (int i = 1; i < feed->GetChildCount(); ++i)
            boxes[feed->GetChild(i)->GetSceneObject()->GetName()] = BoxOf(*feed->GetChild(i)->GetSceneObject(), width);
        return boxes;
    }

    // The royale's pieces with `tips` pickup tips shown under the open bag: the tips by name ("Tip1", ...), the bag,
    // its button and the bonus list. Call after HudPieces at the same width.
    std::map<std::string, Box> RoyalePieces(float width, int tips)
    {
        auto* bag = hud->GetComponentInChildren<game::CollectEquipUIMng>(true);
        engine::SceneObject* list = bag->_equipTipsScroll.Get();
        if (!list->IsActiveSelf()) {
            list->SetActive(true);
            bag->_equipBagScroll->SetActive(true);
            for (int i = 1; i <= tips; ++i) {
                engine::SceneObject* tip =
                    engine::Instantiate(bag->_theFirstEquipTips->GetSceneObject(), list->GetTransform());
                tip->SetName("Tip" + std::to_string(i));
                tip->SetActive(true);
            }
        }
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list->GetComponent<engine::RectTransform>());
        std::map<std::string, Box> boxes;
        for (int i = 0; i < list->GetTransform()->GetChildCount(); ++i) {
            engine::SceneObject* tip = list->GetTransform()->GetChild(i)->GetSceneObject();
            if (tip->IsActiveSelf()) boxes[tip->GetName()] = BoxOf(*tip, width);
        }
        auto* bonuses = hud->GetComponentInChildren<game::ChickenPropManager>(true);
        for (engine::SceneObject* piece :
             {bag->_equipBagScroll.Get(), bag->btn_equipBag->GetSceneObject(), bonuses->GetSceneObject()})
            boxes[piece->GetName()] = BoxOf(*piece, width);
        return boxes;
    }

    static Box BoxOf(engine::SceneObject& object, float width)
    {
        const Vector2 origin{-width * 0.5f, -CanvasHeight * 0.5f};
        const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {{corners[0].x - origin.x, corners[0].y - origin.y}, {corners[2].x - origin.x, corners[2].y - origin.y}};
    }

    engine::SceneObject* screen = nullptr;
    engine::SceneObject* layer = nullptr;
    engine::SceneObject* hud = nullptr;
};

constexpr float Widths[] = {1440.0f, 1620.0f, 1920.0f, 2340.0f, 2520.0f};

// The piece lies on a screen of that width, with `room` to spare round it from each of the others.
void ExpectOnScreenAndClear(const std::string& name, const Box& box, const std::map<std::string, Box>& others,
                            float room, float width)
{
    EXPECT_TRUE(box.Inside({{0.0f, 0.0f}, {width, CanvasHeight}})) << name;
    for (const auto& [other, otherBox] : others)
        EXPECT_FALSE(box.Grown(room).Overlaps(otherBox)) << name << " / " << other;
}

TEST_F(TouchLayout, EveryControlStaysOnScreenClearOfTheCrosshairAndTheTopBarsWithoutOverlapping)
{
    for (float width : Widths) {
        SCOPED_TRACE(width);
        const std::map<std::string, Box> boxes = Controls(width);
        ASSERT_GE(boxes.size(), 15u);  // stick, 7 buttons, 3 skills, night vision, fire switch, taunt, its pictures
        const Box screenBox{{0.0f, 0.0f}, {width, CanvasHeight}};
        const Vector2 centre{width * 0.5f, CanvasHeight * 0.5f};
        const Box crosshair{{centre.x - 160.0f, centre.y - 160.0f}, {centre.x + 160.0f, centre.y + 160.0f}};
        const Box topBars{{centre.x - 330.0f, CanvasHeight - 160.0f}, {centre.x + 330.0f, CanvasHeight}};
        for (auto a = boxes.begin(); a != boxes.end(); ++a) {
            EXPECT_TRUE(a->second.Inside(screenBox)) << a->first;
            EXPECT_FALSE(a->second.Overlaps(crosshair)) << a->first;
            EXPECT_FALSE(a->second.Overlaps(topBars)) << a->first;
            // A taunt picture lies over the taunt button's own list; it is the only nesting.
            for (auto b = std::next(a); b != boxes.end(); ++b) {
                if (a->first.rfind("sneer", 0) == 0 && b->first.rfind("sneer", 0) == 0) continue;
                EXPECT_FALSE(a->second.Overlaps(b->second)) << a->first << " / " << b->first;
            }
        }
    }
}

// A feed of four rows, the health bar and the top bars are drawn over no control, and no feed row over a top bar,
// each with a little room between them.
TEST_F(TouchLayout, TheHealthBarTheTopBarsAndTheKillFeedLeaveEveryControlFree)
{
    constexpr int FeedRows = 4;
    constexpr float Room = 12.0f;
    for (float width : Widths) {
        SCOPED_TRACE(width);
        const std::map<std::string, Box> controls = Controls(width);
        const std::map<std::string, Box> pieces = HudPieces(width, FeedRows);
        ASSERT_EQ(pieces.size(), 7u + FeedRows);

        for (const auto& [piece, box] : pieces) {
            ExpectOnScreenAndClear(piece, box, controls, Room, width);
            if (piece.rfind("KillRow", 0) != 0) continue;
            for (const auto& [bar, barBox] : pieces) {
                const bool topBar = bar.find("Top") != std::string::npos;
                EXPECT_FALSE(topBar && box.Grown(Room).Overlaps(barBox)) << piece << " / " << bar;
            }
        }
    }
}

// Standing on three pickups in the royale opens the bag and three tips: every tip stays on screen and off the
// controls, the kill feed, the top bars, the health bar, the bag and the bonus list, so each can be tapped.
TEST_F(TouchLayout, TheRoyalesPickupTipsCoverNoControlFeedRowOrBar)
{
    constexpr int Tips = 3;
    constexpr float Room = 4.0f;
    for (float width : Widths) {
        SCOPED_TRACE(width);
        const std::map<std::string, Box> controls = Controls(width);
        const std::map<std::string, Box> pieces = HudPieces(width, 4);
        std::map<std::string, Box> royale = RoyalePieces(width, Tips);
        std::map<std::string, Box> others = controls;
        others.insert(pieces.begin(), pieces.end());
        for (const auto& [name, box] : royale)
            if (name.rfind("Tip", 0) != 0) others[name] = box;
        ASSERT_TRUE(others.count("EquipBagScroll") && others.count("ChickenProp"));
        int tips = 0;
        for (const auto& [name, box] : royale) {
            if (name.rfind("Tip", 0) != 0) continue;
            ++tips;
            ExpectOnScreenAndClear(name, box, others, Room, width);
        }
        EXPECT_EQ(tips, Tips);
    }
}

// The scoreboard a dead player waits on: its rows, the killer's card and the revive line all lie on the screen, none
// over another, on every screen width.
TEST_F(TouchLayout, TheScoreboardsRowsKillerCardAndReviveLineStayOnScreenApart)
{
    engine::SceneObject* board = engine::Instantiate("Prefabs/UI/Panel/UIMutilInfoPanel", screen->GetTransform());
    auto* panel = board->GetComponent<game::UIMutilInfoPanel>();
    std::vector<engine::SceneObject*> parts{panel->_killedItem.Get(), panel->_reviveNow->GetSceneObject(),
                                            panel->_reviveText->GetSceneObject()};
    for (engine::Transform* side : {panel->_bluePlayerParent.Get(), panel->_redPlayerParent.Get()})
        for (int i = 0; i < side->GetChildCount(); ++i)
            parts.push_back(side->GetChild(i)->GetSceneObject());
    for (float width : Widths) {
        SCOPED_TRACE(width);
        screen->GetComponent<engine::RectTransform>()->SetSizeDelta({width, CanvasHeight});
        std::map<std::string, Box> boxes;
        for (engine::SceneObject* part : parts)
            boxes[part->GetTransform()->GetParent()->GetSceneObject()->GetName() + "/" + part->GetName()] =
                BoxOf(*part, width);
        for (const auto& [name, box] : boxes) {
            std::map<std::string, Box> others = boxes;
            others.erase(name);
            // The player's highlight lies under the player's own row.
            if (name.find("PlayerHighlight") != std::string::npos) others.erase("Blue/Row0");
            if (name == "Blue/Row0") others.erase("Blue/PlayerHighlight");
            ExpectOnScreenAndClear(name, box, others, 0.0f, width);
        }
    }
}

// Each control keeps its distance to the nearer side edge whatever the width, so it stays in thumb reach.
TEST_F(TouchLayout, ControlsAreAnchoredToTheSideTheyAreOn)
{
    const std::map<std::string, Box> narrow = Controls(Widths[0]);
    const std::map<std::string, Box> wide = Controls(Widths[std::size(Widths) - 1]);
    const float grow = Widths[std::size(Widths) - 1] - Widths[0];
    for (const auto& [name, box] : narrow) {
        const Box& other = wide.at(name);
        const bool left = box.min.x < Widths[0] * 0.5f;
        EXPECT_FLOAT_EQ(other.min.x, left ? box.min.x : box.min.x + grow) << name;
        EXPECT_FLOAT_EQ(other.min.y, box.min.y) << name;
    }
}

}  // namespace
