/*
 * Provides animator tests with a small object hierarchy that carries an animator, and with a
 * component that writes down the messages it hears. A test passes controller JSON to Use and then
 * reads the playing state and its time through Current and CurrentTime. For events it registers
 * names with Listen on a probe and counts the entries.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace anim_test {

// Records the animation events it hears as "Function" or "Function:argument".
class EventProbe : public engine::Behaviour
{
public:
    // In order of arrival. Nothing here clears it, so counts add up over the whole test unless the
    // test empties it.
    std::vector<std::string> heard;

    void Listen(const std::string& function)
    {
        // The name is captured by value, because the handler runs long after the caller's string
        // may be gone.
        RegisterMessage(function, [this, function](const engine::MessageArg& arg) {
            std::string entry = function;
            // The argument holds one type at a time, so at most one of these adds a suffix; with
            // any other content the bare name is recorded.
            if (const int* i = std::get_if<int>(&arg)) entry += ":" + std::to_string(*i);
            if (const std::string* s = std::get_if<std::string>(&arg)) entry += ":" + *s;
            // std::to_string writes six decimals, so an argument of 0.5 is recorded as "0.500000".
            if (const float* f = std::get_if<float>(&arg)) entry += ":" + std::to_string(*f);
            heard.push_back(entry);
        });
    }
    // Matches whole entries: "Step" does not count "Step:2".
    int Count(std::string_view entry) const { return int(std::count(heard.begin(), heard.end(), entry)); }
};

// A model "Rig" with the children "Arms" and "Arms/Gun", and an animator on the root.
class AnimatorFixture : public testing_support::EngineFixture
{
protected:
    // Members are initialised in the order they are declared, and each of these uses an earlier
    // one, so the order must stay.
    engine::SceneObject* rig = engine::SceneObject::Create("Rig");
    engine::Transform* arms = AddChild(rig->GetTransform(), "Arms");
    engine::Transform* gun = AddChild(arms, "Gun");
    engine::Animator* animator = rig->AddComponent<engine::Animator>();

    static engine::Transform* AddChild(engine::Transform* parent, const char* name)
    {
        engine::Transform* child = engine::SceneObject::Create(name)->GetTransform();
        child->SetParent(parent, false);
        return child;
    }

    // Parses a controller and gives it to the animator; the test fails when it does not parse.
    std::shared_ptr<const engine::AnimatorController> Use(std::string_view json)
    {
        std::shared_ptr<const engine::AnimatorController> controller = Parse(json);
        animator->SetRuntimeAnimatorController(controller);
        return controller;
    }
    static std::shared_ptr<const engine::AnimatorController> Parse(std::string_view json)
    {
        auto controller = engine::AnimatorAssets::ParseController(json, "test.controller.json", {});
        // ASSERT_NE cannot be used in a function that returns a value, so a failed parse is
        // recorded here and the null goes on to the caller.
        EXPECT_NE(controller, nullptr);
        return controller;
    }

    std::string Current(int layer = 0) const { return std::string(animator->GetCurrentAnimatorStateInfo(layer).name); }
    float CurrentTime(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
};

}  // namespace anim_test
