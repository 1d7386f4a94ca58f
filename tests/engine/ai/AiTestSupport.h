#pragma once
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/ai/TreeAsset.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace ai_test {

using engine::SceneObject;
using engine::ai::BehaviorTree;
using engine::ai::TaskStatus;

// What the probe tasks did, in order: "<label>:<hook>".
std::vector<std::string>& Journal();
// The journal lines that start with `label` + ":".
std::vector<std::string> JournalOf(std::string_view label);
int CountOf(std::string_view line);

// An action whose result the asset (or a bound variable) sets: "Running" forever, or Running for `runFor` ticks
// then "Success" / "Failure". Registered as "Probe"; it records awake, start, update, end, abort, pause, resume.
// `seen` (if bound) is copied into the journal at each update as "<label>:seen=<value>".
class ProbeAction : public engine::ai::Action
{
public:
    std::string label = "probe";
    engine::ai::SharedString result = std::string("Success");
    engine::ai::SharedInt runFor = 0;
    engine::ai::SharedFloat seen;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override;
    void OnConditionalAbort() override;
    void OnPause(bool paused) override;

private:
    int ticks = 0;
};

// A condition reading `value` (usually bound to a variable). Registered as "ProbeCondition"; records each check.
class ProbeCondition : public engine::ai::Conditional
{
public:
    std::string label = "cond";
    engine::ai::SharedBool value = false;

    void DeclareFields(engine::ai::FieldList& fields) override;

protected:
    TaskStatus OnUpdate() override;
};

void RegisterProbes();

// Each test gets a fresh engine and journal; bodies carry trees made from inline JSON.
class AiFixture : public testing_support::EngineFixture
{
protected:
    AiFixture();

    // A new body named `name` with a tree from `json` (parsed as asset "Test/<name>").
    BehaviorTree* MakeTree(std::string_view json, std::string name = "Body", SceneObject* body = nullptr);
    // Runs one frame and returns the journal lines it added.
    std::vector<std::string> Frame();
};

}  // namespace ai_test
