/*
 * Runs the battle's skill bar by key presses and checks cooldowns, running times and the events
 * sent out. A press goes from the scripted keyboard to a button, which broadcasts UseSkill; the
 * fixture's listener appends each broadcast to the used list. Instant skills cool down from the
 * press, while night vision first runs for its use time, broadcasts again when it ends and only
 * then cools down. Buttons need one frame after creation before they are ready.
 */
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/combat/SkillBase.h"
#include "game/combat/SkillManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/state/MediumManager.h"
#include "tests/game/combat/CombatFixture.h"

#include <gtest/gtest.h>

using game::SkillTypeEnum;

namespace combat_test {

// A bar of the battle's own layout, and a record of every UseSkill broadcast.
class SkillBarFixture : public CombatFixture
{
protected:
    SkillBarFixture()
    {
        bar = engine::Instantiate("Prefabs/UI/SkillBar")->GetComponent<game::SkillManager>();
        game::EventCenter::AddListener(game::EventTypeEnum::UseSkill, Listener());
        RunFrames(1);  // the night-vision button's first frame readies it
    }
    // The callback holds a pointer to this fixture, so it has to be removed before the object is
    // gone.
    ~SkillBarFixture() override { game::EventCenter::RemoveListener(game::EventTypeEnum::UseSkill, Listener()); }

    game::CallBack<SkillTypeEnum> Listener() { return {this, &SkillBarFixture::OnUse}; }
    void OnUse(SkillTypeEnum type) { used.push_back(type); }

    // Gives null when the table has no row of that type. Select dereferences the result without a
    // check, so the type passed there must exist.
    static std::shared_ptr<game::SkillData> Row(SkillTypeEnum type)
    {
        for (const auto& row : game::MediumManager::Instance()->m_skillDatas)
            if (row->SkillTypeEnum == type) return row;
        return nullptr;
    }
    game::SkillBase& Select(SkillTypeEnum type)
    {
        // The current list size is the next free index, so skills are appended and their keys
        // follow the order of selection: Z for the first, X for the second.
        bar->SetUpSkill(int(bar->list_SKill.size()), *Row(type));
        RunFrames(1);  // its first frame ends the start-up cooldown
        return *bar->list_SKill.back();
    }
    void Tap(engine::KeyCode key)
    {
        engine::InputSystem::Get().GetScripted().TapKey(key);
        RunFrames(2);
    }
    std::string Countdown(game::SkillBase& button) const { return button.text_SkillCD->text; }

    game::SkillManager* bar = nullptr;
    std::vector<SkillTypeEnum> used;
};

namespace {

class SkillBarTest : public SkillBarFixture
{};

TEST_F(SkillBarTest, EverySkillTakesItsCooldownFromItsLevelledRowAndIsReadyAfterItsFirstFrame)
{
    for (SkillTypeEnum type :
         {SkillTypeEnum::Grenade, SkillTypeEnum::Freeze, SkillTypeEnum::Smoke, SkillTypeEnum::FireBomb,
          SkillTypeEnum::Platform, SkillTypeEnum::Shield, SkillTypeEnum::NightVision, SkillTypeEnum::Needle}) {
        auto row = Row(type);
        ASSERT_TRUE(row) << game::EnumName(type);
        game::SkillBase& button = Select(type);
        const game::SkillPropValue values = game::MediumManager::Instance()->GetSkillPropValueByID(row->ID);
        EXPECT_FLOAT_EQ(button.cd, values.cd) << game::EnumName(type);
        EXPECT_EQ(button.skillType, type);
        EXPECT_TRUE(button.isReady) << game::EnumName(type);
        // Night vision is the one skill in this list that keeps running after the press, so it
        // alone has a use time to compare.
        EXPECT_EQ(button.isSkillDurative, type == SkillTypeEnum::NightVision);
        if (button.isSkillDurative) {
            EXPECT_FLOAT_EQ(button.useTime, values.duration);
        }
    }
}

TEST_F(SkillBarTest, AnInstantSkillCoolsDownFromThePressAndOnlyExistingButtonsAnswerTheirKeys)
{
    game::SkillBase& grenade = Select(SkillTypeEnum::Grenade);
    Tap(engine::KeyCode::X);
    Tap(engine::KeyCode::C);
    EXPECT_TRUE(used.empty());

    Tap(engine::KeyCode::Z);
    EXPECT_EQ(used, (std::vector<SkillTypeEnum>{SkillTypeEnum::Grenade}));
    EXPECT_FALSE(grenade.isReady);
    EXPECT_FALSE(grenade.isUse);
    // The tap ran two frames of 1/60 s, so the text shows the cooldown less about 0.033 s, rounded
    // to one decimal.
    EXPECT_EQ(Countdown(grenade), engine::format::Fixed(grenade.cd - 2.0f / 60.0f, 1));
    Tap(engine::KeyCode::Z);
    EXPECT_EQ(used.size(), 1u);  // cooling down

    // The two taps have already used four frames, about 0.067 s. This wait therefore stops some
    // 0.13 s short of the end, and the next 0.2 s passes it.
    RunFor(grenade.cd - 0.2f);
    EXPECT_FALSE(grenade.isReady);
    RunFor(0.2f);
    EXPECT_TRUE(grenade.isReady);
    EXPECT_EQ(Countdown(grenade), "");
}

TEST_F(SkillBarTest, NightVisionRunsForItsUseTimeThenTurnsItselfOffAndCoolsDown)
{
    game::SkillBase& night = Select(SkillTypeEnum::NightVision);
    Tap(engine::KeyCode::Z);
    EXPECT_TRUE(night.isUse);
    // The button remains ready while the skill runs, so the running state is what must block the
    // second press.
    EXPECT_TRUE(night.isReady);
    Tap(engine::KeyCode::Z);  // running: nothing
    EXPECT_EQ(used.size(), 1u);

    RunFor(night.useTime - 0.1f);
    EXPECT_EQ(used.size(), 1u);
    RunFor(0.2f);
    // The same event is sent for switching on and for switching off; listeners get no other sign
    // of which one it is.
    EXPECT_EQ(used, (std::vector<SkillTypeEnum>{SkillTypeEnum::NightVision, SkillTypeEnum::NightVision}));
    EXPECT_FALSE(night.isReady);
    EXPECT_FALSE(night.isUse);
    RunFor(night.cd + 0.1f);
    EXPECT_TRUE(night.isReady);
}

TEST_F(SkillBarTest, TheLayoutsNightVisionButtonAnswersN)
{
    // Nothing is selected first: this button comes with the bar's own layout and has its own key.
    Tap(engine::KeyCode::N);
    RunFrames(1);
    EXPECT_EQ(used, (std::vector<SkillTypeEnum>{SkillTypeEnum::NightVision}));
}

TEST_F(SkillBarTest, TheReviveResetCancelsARunningSkillWithoutASecondBroadcastAndReadiesEveryButton)
{
    game::SkillBase& grenade = Select(SkillTypeEnum::Grenade);
    game::SkillBase& night = Select(SkillTypeEnum::NightVision);
    Tap(engine::KeyCode::Z);
    Tap(engine::KeyCode::X);
    // Cancelling ends the running skill and clearing readies the buttons; the reset needs both.
    bar->CancelSkill();
    bar->ClearCd();
    EXPECT_TRUE(grenade.isReady);
    EXPECT_FALSE(night.isUse);
    // The wait goes past the use time, when a timer left running would have added a third
    // broadcast to the two from the presses.
    RunFor(night.useTime + 1.0f);
    EXPECT_EQ(used.size(), 2u);
    EXPECT_TRUE(night.isReady);
}

TEST_F(SkillBarTest, ButtonsWithoutALayoutSlotLineUpWithoutOverlapping)
{
    game::SkillManager row;
    row.CellSize = {100.0f, 100.0f};
    row.Spacing = {20.0f, 0.0f};
    // Only slot 0 has a stored position, which must come back unchanged. Later slots have none and
    // are placed from the cell size and spacing.
    row.SlotPositions = {{-50.0f, 300.0f}};
    EXPECT_EQ(row.SlotPosition(0, 1), (engine::Vector2{-50.0f, 300.0f}));
    for (int count = 2; count <= 4; ++count)
        EXPECT_GE(row.SlotPosition(count - 1, count).x -
                      game::SkillManager::SlotX(count - 1, row.CellSize, row.Spacing),
                  row.CellSize.x)
            << count;
}

}  // namespace
}  // namespace combat_test
