/*
 * Writes time-stamped log lines from a parent component and from the Clone on the copy it makes.
 * The parent's Start drives the sequence: instantiate, call Init, then activate.
 */
#include "game/devtools/tests/TestInitOrder.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game::devtools {

void LogInitStep(const char* word)
{
    engine::Log::Info(engine::format::General(engine::Time::TimeSinceStart()) + word);
}

void TestInitOrder::Awake() { LogInitStep("ParentAwake"); }

void TestInitOrder::Start()
{
    LogInitStep("ParentStart");
    if (!go) return;
    engine::SceneObject* copy = engine::Instantiate(*go);
    // Init is a direct call made before activation, and a copy without a Clone is still activated.
    if (auto* clone = copy->GetComponent<Clone>()) clone->Init();
    copy->SetActive(true);
}

void Clone::Awake() { LogInitStep("ChildAwake"); }

void Clone::Start() { LogInitStep("ChildStart"); }

void Clone::Init() { LogInitStep("ChildInit"); }

}  // namespace game::devtools
