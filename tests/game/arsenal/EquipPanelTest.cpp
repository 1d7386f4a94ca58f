/*
 * Drives the equipment panel in the loaded menu scene and compares the save with what the slots
 * and bag cells show. The fixture fills the worn dictionary and the bag before Open pushes the
 * panel, and tests then act through a scripted pointer or by calling the panel's button methods.
 * Slots are found by equipment kind and bag cells by list index, and a cell's index is also its
 * entry's index in the bag. A counter on the FreshPlayerPower event tells whether an action made
 * the player's power refresh.
 */
#include "content/ContentRegistry.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/Draggable.h"
#include "game/menus/arsenal/Droppable.h"
#include "game/menus/arsenal/EquipGrid.h"
#include "game/menus/arsenal/EquipItem.h"
#include "game/menus/arsenal/UIEquipPanel.h"
#include "game/menus/progression/UIMainPanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
using game::EquipEnum;
using Item = std::shared_ptr<game::EquipData>;

// The record is star 2 whatever its kind, and one number fills all four stats. The default of no
// strengthening makes the label equal the plain stat, so a shoe of 40 reads AG+40.
Item MakeItem(EquipEnum kind, float stat, float radio = 10.0f, float strengthen = 0.0f)
{
    auto item = std::make_shared<game::EquipData>();
    item->EquipEnum = kind;
    item->Name = std::string(game::EnumName(kind)) + "2";
    item->Star = 2;
    item->Defence = item->Health = item->MoveSpeed = item->Damage = stat;
    item->RadioValue = radio;
    item->Strengthen = strengthen;
    return item;
}

// The menu scene with a pointer the test moves, a worn helmet and a bag of a helmet and a shoe.
class EquipPanelTest : public testing_support::EngineFixture
{
protected:
    EquipPanelTest()
    {
        content::RegisterContent();
        game::MediumManager::Instance();
        // The scripted source is in place before the menu scene loads, so every press in these
        // tests comes from the test and not from a real mouse.
        engine::UISystem::Get().SetPointerSource(pointer);
        RunFrames(1);
        GetEngine().GetSceneManager().LoadScene("界面");
        RunFrames(2);
        // The save is filled after the scene has loaded and before a test calls Open, so the panel
        // meets these items on its first entry. The shoe stands before the helmet on purpose,
        // which gives the panel's sorting something to do.
        Worn()[EquipEnum::Helmet] = wornHelmet;
        Bag() = {bagShoe, bagHelmet};
        game::EventCenter::AddListener(game::EventTypeEnum::FreshPlayerPower,
                                       game::CallBack<>(this, &EquipPanelTest::OnPower));
    }
    ~EquipPanelTest() override
    {
        // The callback holds a pointer to this fixture, so it has to leave the event center before
        // the fixture is gone. It is removed with an equal callback built anew from the same
        // object and method.
        game::EventCenter::RemoveListener(game::EventTypeEnum::FreshPlayerPower,
                                          game::CallBack<>(this, &EquipPanelTest::OnPower));
        engine::SceneRegistry::Clear();
    }
    void OnPower() { ++powerRefreshes; }

    game::UIEquipPanel* Open()
    {
        // As the home tab's equipment button opens it.
        game::UIMainPanel::Instance->OpenPanel(static_cast<int>(game::UIPanelType::UIEquipPanel));
        RunFrames(4);
        panel = dynamic_cast<game::UIEquipPanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIEquipPanel));
        return panel;
    }
    static game::PlayerData& Player() { return game::SaveData::Instance().PlayerData; }
    static std::vector<Item>& Bag() { return *Player().PlayerSpaceEquipList; }
    static game::OrderedMap<EquipEnum, Item>& Worn() { return *Player().PlayerEquipEquipDic; }
    // Uses find because operator[] on the dictionary could add an entry for a kind that is not
    // worn, and a mere check would then change the save.
    static Item WornOf(EquipEnum kind)
    {
        const auto found = Worn().find(kind);
        return found == Worn().end() ? nullptr : found->second;
    }

    // Relies on panel, so Open must have run first. A kind that no slot accepts gives null.
    engine::SceneObject* Slot(EquipEnum kind) const
    {
        for (const auto& slot : panel->LeftGridList)
            if (slot->GetComponent<game::Droppable>()->EquipEnum == kind) return slot.Get();
        return nullptr;
    }
    // The list has views just for the cells near the visible part, so an index scrolled out of
    // sight gives null. Tests use that null to tell whether the bag has scrolled. The cell itself
    // is the first child of the list item.
    engine::SceneObject* Cell(int index) const
    {
        engine::RecyclingListItem* view = panel->bagGrid->GetShownItemByItemIndex(index);
        return view ? view->GetTransform()->GetChild(0)->GetSceneObject() : nullptr;
    }
    // Null means the slot or cell is empty; the cell itself must exist.
    game::EquipItem* CardIn(engine::SceneObject* cell) const
    {
        return cell->GetComponent<game::Draggable>()->equipItem.Get();
    }
    static engine::Vector2 At(engine::SceneObject* object)
    {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre whatever the
        // pivot is. The result is used directly as a pointer position.
        const auto corners = static_cast<engine::RectTransform*>(object->GetTransform())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Press, drag past the threshold, move over the target and let go there, a frame each.
    void Drag(engine::Vector2 from, engine::Vector2 to, const std::function<void()>& whileDragging = {})
    {
        pointer->Press(from);
        RunFrames(1);
        // The first move of 30 only starts the drag and the second reaches the target. Each step
        // needs its own frame so that the event system sees it before the next one.
        pointer->MoveTo(from + engine::Vector2{30.0f, 0.0f});
        RunFrames(1);
        pointer->MoveTo(to);
        RunFrames(1);
        // Runs with the button still down, the one moment when the highlight, the dragged image
        // and the dimmed card can be observed. It may also move the pointer, which changes where
        // the drop lands.
        if (whileDragging) whileDragging();
        pointer->Release();
        RunFrames(1);
    }
    void Tap(engine::SceneObject* object)
    {
        pointer->Tap(At(object));
        RunFrames(1);
    }
    bool LightOn(EquipEnum kind) const { return panel->lightTipsDic.at(kind)->IsActiveSelf(); }

    std::shared_ptr<engine::ScriptedPointerSource> pointer = std::make_shared<engine::ScriptedPointerSource>();
    Item wornHelmet = MakeItem(EquipEnum::Helmet, 10.0f, 23.0f, 15.0f);
    Item bagHelmet = MakeItem(EquipEnum::Helmet, 30.0f);
    Item bagShoe = MakeItem(EquipEnum::Shoe, 40.0f);
    game::UIEquipPanel* panel = nullptr;
    int powerRefreshes = 0;
};

TEST_F(EquipPanelTest, OpeningShowsTheWornItemsOnTheirSlotsAndTheSortedBagInSixtyCells)
{
    // The bag becomes an empty entry, the shoe, then the helmet. Opening must drop the hole and
    // put the helmet first, leaving two entries.
    Bag().insert(Bag().begin(), nullptr);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(game::UIManager::Instance()->GetTopPanel().value_or(""), "UIEquipPanel");
    ASSERT_EQ(Bag().size(), 2u);
    EXPECT_EQ(Bag()[0], bagHelmet);
    EXPECT_EQ(Bag()[1], bagShoe);
    ASSERT_EQ(panel->LeftGridList.size(), 6u);
    game::EquipItem* worn = CardIn(Slot(EquipEnum::Helmet));
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->equipData, wornHelmet);
    EXPECT_EQ(worn->GetGridEnum(), game::GridEnum::Equip);
    // The tips image marks a slot with nothing in it, so it is hidden under the worn helmet and
    // shown on the shoe slot.
    EXPECT_FALSE(Slot(EquipEnum::Helmet)->GetTransform()->Find("TipsImage")->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(Slot(EquipEnum::Shoe)->GetTransform()->Find("TipsImage")->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(CardIn(Cell(0))->equipData, bagHelmet);
    EXPECT_EQ(CardIn(Cell(1))->_propText->text, "AG+40");
    EXPECT_EQ(CardIn(Cell(2)), nullptr);
    EXPECT_EQ(panel->bagGrid->GetItemTotalCount(), 60);
    ASSERT_EQ(panel->propItems.size(), 4u);
    EXPECT_EQ(panel->propItems[0]->LastName, "DEFENSE");
}

TEST_F(EquipPanelTest, TheBagGridHoldsWholeRowsOfSixAndNeverFewerThanSixty)
{
    // The count is rounded up to a multiple of six with a floor of 60: 61 entries need eleven
    // rows, which is 66 cells, and 67 need twelve, which is 72.
    const std::pair<int, int> table[] = {{0, 60}, {1, 60}, {60, 60}, {61, 66}, {66, 66}, {67, 72}};
    for (const auto& [entries, cells] : table) {
        Bag().assign(static_cast<std::size_t>(entries), nullptr);
        // Each entry gets a record of its own. Passing one made item to assign would put the same
        // shared record in every cell.
        for (auto& entry : Bag())
            entry = MakeItem(EquipEnum::Glove, 5.0f);
        // The panel is opened once and then entered again for each row, so the grid has to resize
        // from its previous count and not just start at the right one.
        if (!panel) Open();
        panel->OnEnter();
        RunFrames(2);
        EXPECT_EQ(panel->bagGrid->GetItemTotalCount(), cells) << entries;
    }
}

TEST_F(EquipPanelTest, DraggingABagItemOntoItsSlotSwapsItWithTheWornOneThroughTheEventSystem)
{
    Open();
    // Kept as text because the drop should change the shown total: the worn helmet gives 10 with
    // 15% and the one from the bag gives 30.
    const std::string defenceBefore = panel->propItems[0]->text_PropValue->text;
    engine::SceneObject* slot = Slot(EquipEnum::Helmet);
    bool glowWhileDragging = false;
    bool imageWhileDragging = false;
    engine::Vector3 imageAt;
    float dimmedAlpha = 1.0f;
    // Taken before the drag, so the alpha is read from the card that was picked up and not from
    // whatever the cell holds later.
    game::EquipItem* dragged = CardIn(Cell(0));
    Drag(At(Cell(0)), At(slot), [&] {
        glowWhileDragging = LightOn(EquipEnum::Helmet);
        imageWhileDragging = panel->Image_Drag->GetSceneObject()->IsActiveSelf();
        imageAt = panel->Image_Drag->GetTransform()->GetPosition();
        dimmedAlpha = dragged->image_Equip->color.a;
    });
    EXPECT_TRUE(glowWhileDragging);
    EXPECT_TRUE(imageWhileDragging);
    EXPECT_NEAR(imageAt.x, At(slot).x, 1.0f);
    EXPECT_NEAR(imageAt.y, At(slot).y, 1.0f);
    EXPECT_FLOAT_EQ(dimmedAlpha, 0.5f);
    EXPECT_FALSE(LightOn(EquipEnum::Helmet));
    EXPECT_FALSE(panel->Image_Drag->GetSceneObject()->IsActiveSelf());
    // The swap has to show in three places: the saved records, the cards on the slot and in the
    // cell, and the grid kind of each card. A card that kept its old grid kind would be treated as
    // if it still lay on the other side.
    EXPECT_EQ(WornOf(EquipEnum::Helmet), bagHelmet);
    EXPECT_EQ(Bag()[0], wornHelmet);
    EXPECT_EQ(CardIn(slot)->equipData, bagHelmet);
    EXPECT_EQ(CardIn(slot)->GetGridEnum(), game::GridEnum::Equip);
    EXPECT_EQ(CardIn(Cell(0))->equipData, wornHelmet);
    EXPECT_EQ(CardIn(Cell(0))->GetGridEnum(), game::GridEnum::Grid);
    EXPECT_EQ(CardIn(slot)->image_Equip->color, engine::Color::White());
    EXPECT_GE(powerRefreshes, 1);
    EXPECT_NE(panel->propItems[0]->text_PropValue->text, defenceBefore);
}

TEST_F(EquipPanelTest, RefusedAndEmptyDropsLeaveTheSaveAsItWas)
{
    Open();
    // The copy holds the same shared pointers, so the later comparison checks identity and order,
    // not equal contents.
    const auto bagBefore = Bag();
    // Sources and targets are worked out once, before the first drag. That holds because no row
    // may change the bag, the slots or the scroll position, and so the rows can also run one after
    // another on the same panel.
    const struct
    {
        const char* what;
        engine::SceneObject* from;
        engine::Vector2 to;
    } table[] = {
        {"worn helmet onto the shoe's cell", Slot(EquipEnum::Helmet), At(Cell(1))},
        {"bag shoe onto the helmet slot", Cell(1), At(Slot(EquipEnum::Helmet))},
        {"bag shoe onto the glove slot", Cell(1), At(Slot(EquipEnum::Glove))},
        {"worn helmet onto the glass slot", Slot(EquipEnum::Helmet), At(Slot(EquipEnum::Glass))},
        {"bag helmet outside every cell", Cell(0), {960.0f, 1060.0f}},
        {"bag helmet back onto its own cell", Cell(0), At(Cell(0)) + engine::Vector2{0.0f, 5.0f}},
        {"an empty cell onto the helmet slot", Cell(5), At(Slot(EquipEnum::Helmet))},
    };
    // The counter is reset for each row, so a power refresh is blamed on the drop that caused it.
    // Even letting go over the card's own cell must not raise the event.
    for (const auto& row : table) {
        powerRefreshes = 0;
        Drag(At(row.from), row.to);
        EXPECT_EQ(Bag(), bagBefore) << row.what;
        EXPECT_EQ(WornOf(EquipEnum::Helmet), wornHelmet) << row.what;
        EXPECT_EQ(powerRefreshes, 0) << row.what;
        EXPECT_FALSE(panel->Image_Drag->GetSceneObject()->IsActiveSelf()) << row.what;
        EXPECT_FALSE(LightOn(EquipEnum::Helmet)) << row.what;
    }
    EXPECT_EQ(CardIn(Cell(0))->equipData, bagHelmet);
    EXPECT_EQ(CardIn(Cell(0))->image_Equip->color, engine::Color::White());
    EXPECT_EQ(CardIn(Slot(EquipEnum::Helmet))->equipData, wornHelmet);
}

TEST_F(EquipPanelTest, BagCellsSwapAndTheSlotThenRefusesTheCellThatNowHoldsTheShoe)
{
    Open();
    Drag(At(Cell(0)), At(Cell(1)));
    EXPECT_EQ(Bag()[0], bagShoe);
    EXPECT_EQ(Bag()[1], bagHelmet);
    EXPECT_EQ(CardIn(Cell(0))->equipData, bagShoe);
    // A bag cell takes the kind of the item it holds, so after the swap cell 0 accepts shoes. That
    // is why the worn helmet is refused there and accepted by cell 1, where the other helmet now
    // lies.
    EXPECT_EQ(Cell(0)->GetComponent<game::Droppable>()->EquipEnum, EquipEnum::Shoe);
    Drag(At(Slot(EquipEnum::Helmet)), At(Cell(0)));
    EXPECT_EQ(WornOf(EquipEnum::Helmet), wornHelmet);
    EXPECT_EQ(Bag()[0], bagShoe);
    Drag(At(Slot(EquipEnum::Helmet)), At(Cell(1)));
    EXPECT_EQ(WornOf(EquipEnum::Helmet), bagHelmet);
    EXPECT_EQ(Bag()[1], wornHelmet);
}

TEST_F(EquipPanelTest, AWornItemDroppedPastTheBagsEndPadsTheBagWithEmptyEntries)
{
    Bag().assign(12, nullptr);
    for (auto& entry : Bag())
        entry = MakeItem(EquipEnum::Glove, 5.0f);
    Open();
    // Cell 40 sits in the row of cells 36 to 41, so bringing index 36 into view gives it a view to
    // drop on.
    panel->bagGrid->MovePanelToItemIndex(36);
    RunFrames(1);
    ASSERT_NE(Cell(40), nullptr);
    Drag(At(Slot(EquipEnum::Helmet)), At(Cell(40)));
    // Entries 0 to 11 are the gloves, 12 to 39 become empty and the helmet lands at 40, which
    // makes 41. Entering again keeps the twelve gloves and the helmet, so 13 remain.
    ASSERT_EQ(Bag().size(), 41u);
    for (int i = 12; i < 40; ++i)
        EXPECT_EQ(Bag()[static_cast<std::size_t>(i)], nullptr) << i;
    EXPECT_EQ(Bag()[40], wornHelmet);
    EXPECT_EQ(WornOf(EquipEnum::Helmet), nullptr);
    EXPECT_EQ(CardIn(Slot(EquipEnum::Helmet)), nullptr);
    EXPECT_EQ(CardIn(Cell(40))->equipData, wornHelmet);
    EXPECT_GE(powerRefreshes, 1);
    // The empties go when the panel is entered again.
    panel->OnEnter();
    RunFrames(2);
    EXPECT_EQ(Bag().size(), 13u);
}

// A card held at the bag's bottom edge scrolls the bag down, so a worn item reaches a cell out of view; held in the
// middle it scrolls nothing. A bag card scrolls the bag only as far as keeps its own cell in view.
TEST_F(EquipPanelTest, ACardHeldAtTheBagsEdgeScrollsTheBagAsFarAsItsOwnCellAllows)
{
    Bag().assign(12, nullptr);
    for (auto& entry : Bag())
        entry = MakeItem(EquipEnum::Glove, 5.0f);
    Open();
    // Cell 40 must start out of view, or reaching it later would prove nothing about scrolling.
    ASSERT_EQ(Cell(40), nullptr);
    engine::ScrollRect* scroll = panel->bagGrid->GetSceneObject()->GetComponent<engine::ScrollRect>();
    const auto corners = static_cast<engine::RectTransform*>(scroll->GetTransform())->GetWorldCorners();
    const engine::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // Corner 0 is at the bottom, so this point lies 20 inside the lower edge, where holding a card
    // should scroll the bag.
    const engine::Vector2 bottom{middle.x, corners[0].y + 20.0f};

    Drag(At(Slot(EquipEnum::Helmet)), middle, [&] {
        RunFrames(30);
        pointer->MoveTo({1.0f, 1.0f});  // let go where nothing takes a drop
        RunFrames(1);
    });
    // A normalized position of 1 is the top of the list, so thirty frames in the middle have moved
    // nothing.
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);

    Drag(At(Slot(EquipEnum::Helmet)), bottom, [&] {
        // Two rows past cell 40, then off the edge and onto it.
        ASSERT_TRUE(RunUntil([&] { return Cell(52) != nullptr; }, 600));
        pointer->MoveTo(middle);
        RunFrames(1);
        ASSERT_NE(Cell(40), nullptr);
        pointer->MoveTo(At(Cell(40)));
        RunFrames(1);
    });
    ASSERT_EQ(Bag().size(), 41u);
    EXPECT_EQ(Bag()[40], wornHelmet);
    const float before = scroll->GetVerticalNormalizedPosition();
    EXPECT_LT(before, 1.0f);
    RunFrames(30);  // let go: no scrolling after the drag
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), before);

    // Back to the top, because cell 0 needs a view before its card can be picked up.
    scroll->SetVerticalNormalizedPosition(1.0f);
    RunFrames(1);
    Drag(At(Cell(0)), bottom, [&] {
        // Far more frames than the scroll should need, so it has come to its limit: the list has
        // left the top, yet the dragged card's cell still has its view.
        RunFrames(120);
        ASSERT_NE(Cell(0), nullptr);
        EXPECT_LT(scroll->GetVerticalNormalizedPosition(), 1.0f);
        pointer->MoveTo({1.0f, 1.0f});
        RunFrames(1);
    });
    ASSERT_NE(Cell(0), nullptr);
    EXPECT_EQ(CardIn(Cell(0))->equipData, Bag()[0]);
}

TEST_F(EquipPanelTest, ClickingACardOpensItsDetailsAndTheButtonEquipsOrRemovesIt)
{
    Open();
    Tap(Slot(EquipEnum::Helmet));
    ASSERT_TRUE(panel->EquipmentPanel->IsActiveSelf());
    EXPECT_EQ(panel->NowClickEquip->equipData, wornHelmet);
    EXPECT_EQ(panel->text_Equip->text, "REMOVE");
    // The base value is 10 and 15% of it is 1.5, shown as 2. The end value rounds the full 11.5 to
    // 12 and not the sum of the rounded parts, although both give 12 here. The sale price is 200
    // for each point of the roll of 23.
    EXPECT_EQ(panel->_InitNumText->text, "+10");
    EXPECT_EQ(panel->_AddNumText->text, "+2");
    EXPECT_EQ(panel->_EndNumText->text, "[+12]");
    EXPECT_EQ(panel->text_SellMoney->text, "4600");

    Bag().push_back(nullptr);  // a hole after the shoe: the removed helmet goes there
    panel->EquipEquipment();
    EXPECT_FALSE(panel->EquipmentPanel->IsActiveSelf());
    EXPECT_EQ(WornOf(EquipEnum::Helmet), nullptr);
    EXPECT_EQ(Bag()[2], wornHelmet);
    EXPECT_EQ(CardIn(Slot(EquipEnum::Helmet)), nullptr);

    Tap(Cell(1));
    EXPECT_EQ(panel->NowClickEquip->equipData, bagShoe);
    EXPECT_EQ(panel->text_Equip->text, "EQUIP");
    panel->EquipEquipment();
    EXPECT_EQ(WornOf(EquipEnum::Shoe), bagShoe);
    // Equipping leaves a hole in the bag and does not close the gap, so the other entries keep
    // their indexes and their cells.
    EXPECT_EQ(Bag()[1], nullptr);
    EXPECT_EQ(CardIn(Slot(EquipEnum::Shoe))->equipData, bagShoe);
}

TEST_F(EquipPanelTest, RemovingIntoAFullBagOfSixtyGrowsTheGridToSixtySixAndScrollsToTheNewCell)
{
    Bag().assign(60, nullptr);
    for (auto& entry : Bag())
        entry = MakeItem(EquipEnum::Glove, 5.0f);
    Open();
    Tap(Slot(EquipEnum::Helmet));
    panel->EquipEquipment();
    // With no hole to take it, the helmet is appended at index 60. The grid gains a whole row, and
    // cell 60 having a view shows that the list scrolled to it.
    ASSERT_EQ(Bag().size(), 61u);
    EXPECT_EQ(Bag()[60], wornHelmet);
    EXPECT_EQ(WornOf(EquipEnum::Helmet), nullptr);
    EXPECT_EQ(panel->bagGrid->GetItemTotalCount(), 66);
    ASSERT_NE(Cell(60), nullptr);
    EXPECT_EQ(CardIn(Cell(60))->equipData, wornHelmet);
    EXPECT_EQ(CardIn(Slot(EquipEnum::Helmet)), nullptr);
    EXPECT_GE(powerRefreshes, 1);
}

TEST_F(EquipPanelTest, StrengtheningCostsTenGoldBarsAndRedrawsTheBonus)
{
    Open();
    Tap(Slot(EquipEnum::Helmet));
    // One bar short of the cost: the level, the bonus and the gold must stay as they are, with no
    // power refresh and no effect playing.
    Player().PlayerGold = 9;
    panel->EquipStrength();
    EXPECT_EQ(Player().PlayerGold, 9);
    EXPECT_EQ(wornHelmet->Level, 0);
    EXPECT_EQ(wornHelmet->Strengthen, 15.0f);
    EXPECT_EQ(powerRefreshes, 0);
    EXPECT_FALSE(panel->_equipStrengthEffect->IsPlaying());

    // Two rounds at ten each take 25 down to 5. The bonus may come out anywhere from 1 to 20, so
    // only its range is checked inside the loop.
    Player().PlayerGold = 25;
    for (int round = 1; round <= 2; ++round) {
        panel->EquipStrength();
        EXPECT_EQ(wornHelmet->Level, round);
        EXPECT_GE(wornHelmet->Strengthen, 1.0f);
        EXPECT_LE(wornHelmet->Strengthen, 20.0f);
    }
    EXPECT_EQ(Player().PlayerGold, 5);
    EXPECT_TRUE(panel->_equipStrengthEffect->IsPlaying());
    EXPECT_TRUE(panel->EquipmentPanel->IsActiveSelf());
    // The expected label is computed from the bonus actually rolled, with the same rounding as the
    // card. A bonus of 7, for example, gives 10.7 and shows 11.
    const float v = 10.0f + 10.0f * wornHelmet->Strengthen * 0.01f;
    EXPECT_EQ(CardIn(Slot(EquipEnum::Helmet))->_propText->text, "DE+" + std::to_string(engine::Mathf::RoundToInt(v)));
    EXPECT_EQ(panel->_EndNumText->text, "[+" + std::to_string(engine::Mathf::RoundToInt(v)) + "]");
    EXPECT_EQ(powerRefreshes, 2);
}

TEST_F(EquipPanelTest, SellingCreditsTheRollsPriceAndEmptiesTheSlotOrCell)
{
    Open();
    Player().PlayerMoney = 0;
    Tap(Slot(EquipEnum::Helmet));
    panel->EquipSell();
    EXPECT_EQ(Player().PlayerMoney, 4600);
    EXPECT_EQ(WornOf(EquipEnum::Helmet), nullptr);
    EXPECT_GE(powerRefreshes, 1);
    EXPECT_FALSE(panel->EquipmentPanel->IsActiveSelf());
    // The save and the detail box are checked right after the sale, while the card's absence from
    // the slot is checked a frame later.
    RunFrames(1);
    EXPECT_EQ(CardIn(Slot(EquipEnum::Helmet)), nullptr);
    EXPECT_EQ(Slot(EquipEnum::Helmet)->GetTransform()->Find("EquipItem"), nullptr);

    // A roll of 1 is worth 200, which brings the money from 4600 to 4800. The sold shoe leaves an
    // empty entry, so the helmet stays at index 0.
    bagShoe->RadioValue = 1.0f;
    Tap(Cell(1));
    panel->EquipSell();
    EXPECT_EQ(Player().PlayerMoney, 4800);
    EXPECT_EQ(Bag()[1], nullptr);
    EXPECT_EQ(CardIn(Cell(1)), nullptr);
    EXPECT_EQ(Bag()[0], bagHelmet);
}

TEST_F(EquipPanelTest, BackReturnsToTheHomeTabFromWhichTheEquipmentButtonOpensItAgain)
{
    Open();
    engine::Transform* back = panel->GetTransform()->Find("Back");
    ASSERT_NE(back, nullptr);
    back->GetSceneObject()->GetComponent<engine::Button>()->onClick.Invoke();
    RunFrames(2);
    // The top panel's name is searched for a part and not compared whole, and the equipment panel
    // must open again from that state.
    EXPECT_NE(game::UIManager::Instance()->GetTopPanel().value_or("").find("UIMainContentPanel"), std::string::npos);
    Open();
    EXPECT_EQ(game::UIManager::Instance()->GetTopPanel().value_or(""), "UIEquipPanel");
}

TEST_F(EquipPanelTest, EnteringAgainClosesADetailBoxLeftOpen)
{
    Open();
    Tap(Cell(1));
    ASSERT_TRUE(panel->EquipmentPanel->IsActiveSelf());
    // The panel is closed with its detail box still showing, so the box can be gone afterwards
    // only if closing or entering hides it.
    panel->ClosePanel();
    RunFrames(1);
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIEquipPanel);
    RunFrames(1);
    EXPECT_FALSE(panel->EquipmentPanel->IsActiveSelf());
}

}  // namespace
