/*
 * Exercises a fire mode switch through scripted input and checks the saved flag together with what
 * is visible on screen. The fixture builds the control's objects by hand, wires them into its
 * fields and runs one frame so that it settles into the saved mode. Each test then sends a key or
 * button, lets two frames pass for it to be handled, and reads the result.
 */
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/save/SaveData.h"
#include "game/hud/ShootChangeCtrl.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class FireModeSwitch : public testing_support::EngineFixture
{
protected:
    FireModeSwitch()
    {
        // The save data is a shared instance, so the mode is set before the control's first frame;
        // otherwise a value left by an earlier test could decide the starting state.
        game::SaveData::Instance().ShootModeAuto = false;
        engine::SceneObject* root = engine::SceneObject::Create("Touch");
        // The control sits on the root and not on the switch, so hiding the switch leaves the
        // control's own object active to show it again.
        control = root->AddComponent<game::ShootChangeCtrl>();
        control->_changeBtnObj = Child(*root, "Switch");
        engine::SceneObject* knob = Child(*control->_changeBtnObj, "Knob");
        control->_changeBtn = knob->AddComponent<engine::RectTransform>();
        control->_changeBtn->SetAnchoredPosition({-40.0f, 0.0f});
        control->_thisFireImg = Child(*knob, "Fire");
        control->_thisMoveImg = Child(*knob, "Move");
        control->_leftFireBtn = Child(*root, "LeftFire");
        RunFrames(1);
    }
    static engine::SceneObject* Child(engine::SceneObject& parent, const char* name)
    {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->GetTransform()->SetParent(parent.GetTransform(), false);
        return child;
    }
    // Folds the knob's position and the visible pictures into one text, so a single comparison
    // also catches a picture that should be hidden. At x = 40 with all but the move picture active
    // it gives "40 fire extra". The position is cut to a whole number.
    std::string State() const
    {
        return std::to_string(int(control->_changeBtn->GetAnchoredPosition().x)) +
               (control->_thisFireImg->IsActiveSelf() ? " fire" : "") +
               (control->_thisMoveImg->IsActiveSelf() ? " move" : "") +
               (control->_leftFireBtn->IsActiveSelf() ? " extra" : "");
    }
    static engine::ScriptedInput& Input() { return engine::InputSystem::Get().GetScripted(); }

    game::ShootChangeCtrl* control = nullptr;
};

TEST_F(FireModeSwitch, TheKeyFlipsTheSavedModeAndItsPicturesBackAndForth)
{
    EXPECT_EQ(State(), "-40 move");
    Input().TapKey(engine::KeyCode::F);
    RunFrames(2);
    EXPECT_EQ(State(), "40 fire extra");
    EXPECT_TRUE(game::SaveData::Instance().ShootModeAuto);
    Input().TapKey(engine::KeyCode::F);
    RunFrames(2);
    EXPECT_EQ(State(), "-40 move");
    EXPECT_FALSE(game::SaveData::Instance().ShootModeAuto);
}

// PressButton holds the button down until ReleaseButton, so the two checks cover the held state
// and the return from it.
TEST_F(FireModeSwitch, HidesWhileTheExtraFireButtonIsHeld)
{
    Input().PressButton("Fire3");
    RunFrames(2);
    EXPECT_FALSE(control->_changeBtnObj->IsActiveSelf());
    Input().ReleaseButton("Fire3");
    RunFrames(2);
    EXPECT_TRUE(control->_changeBtnObj->IsActiveSelf());
}

}  // namespace
