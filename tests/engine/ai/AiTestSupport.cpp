/*
 * Keeps one process-wide journal of text lines that the probe tasks append to from their hooks, so
 * a test can check the order of engine callbacks as plain strings. The fixture's constructor
 * registers the probes before a test's JSON names them and then empties the journal, which would
 * otherwise carry lines over from earlier tests.
 */
#include "tests/engine/ai/AiTestSupport.h"

#include "engine/core/Format.h"

namespace ai_test {

using engine::ai::FieldList;

std::vector<std::string>& Journal()
{
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> JournalOf(std::string_view label)
{
    std::vector<std::string> found;
    // The colon keeps label "p" from also matching lines of "probe".
    const std::string prefix = std::string(label) + ":";
    for (const std::string& line : Journal())
        if (line.starts_with(prefix)) found.push_back(line);
    return found;
}

int CountOf(std::string_view line)
{
    int count = 0;
    for (const std::string& entry : Journal())
        if (entry == line) ++count;
    return count;
}

void ProbeAction::DeclareFields(FieldList& fields)
{
    fields.Add("label", label);
    fields.Add("result", result);
    fields.Add("runFor", runFor);
    fields.Add("seen", seen);
}

void ProbeAction::OnAwake() { Journal().push_back(label + ":awake"); }

void ProbeAction::OnStart()
{
    // A restarted probe waits its full runFor again.
    ticks = 0;
    Journal().push_back(label + ":start");
}

TaskStatus ProbeAction::OnUpdate()
{
    Journal().push_back(label + ":update");
    if (seen.IsBound()) Journal().push_back(label + ":seen=" + engine::format::General(seen.Value()));
    // "Running" short-circuits, so ticks stays put. Otherwise runFor 2 gives Running at ticks 0
    // and 1 and a result at 2, so a probe takes runFor + 1 updates. Text other than "Running" or
    // "Failure" counts as Success.
    if (result.Value() == "Running" || ticks++ < runFor.Value()) return TaskStatus::Running;
    return result.Value() == "Failure" ? TaskStatus::Failure : TaskStatus::Success;
}

void ProbeAction::OnEnd() { Journal().push_back(label + ":end"); }

void ProbeAction::OnConditionalAbort() { Journal().push_back(label + ":abort"); }

void ProbeAction::OnPause(bool paused) { Journal().push_back(label + (paused ? ":pause" : ":resume")); }

void ProbeCondition::DeclareFields(FieldList& fields)
{
    fields.Add("label", label);
    fields.Add("value", value);
}

TaskStatus ProbeCondition::OnUpdate()
{
    Journal().push_back(label + ":check");
    return value.Value() ? TaskStatus::Success : TaskStatus::Failure;
}

void RegisterProbes()
{
    engine::ai::TaskRegistry::Register<ProbeAction>("Probe");
    engine::ai::TaskRegistry::Register<ProbeCondition>("ProbeCondition");
}

AiFixture::AiFixture()
{
    RegisterProbes();
    Journal().clear();
}

BehaviorTree* AiFixture::MakeTree(std::string_view json, std::string name, SceneObject* body)
{
    if (!body) body = SceneObject::Create(name);
    auto* tree = body->AddComponent<BehaviorTree>();
    tree->SetAsset(engine::ai::TreeAsset::Parse("Test/" + name, json));
    return tree;
}

std::vector<std::string> AiFixture::Frame()
{
    // An index, not an iterator, since appending during the frame can reallocate the vector.
    const std::size_t before = Journal().size();
    RunFrames(1);
    return {Journal().begin() + std::ptrdiff_t(before), Journal().end()};
}

}  // namespace ai_test
