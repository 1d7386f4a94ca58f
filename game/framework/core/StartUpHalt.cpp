#include "game/framework/core/StartUpHalt.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"

#include <optional>

namespace game {
namespace {

class HaltStore final : public engine::Subsystem
{
public:
    std::optional<std::string> reason;
};

// The engine's store, so that a new engine (a test's) starts clean; a process without an engine keeps one of its
// own.
std::optional<std::string>& Slot()
{
    if (engine::Engine* current = engine::Engine::TryCurrent()) return current->GetSubsystem<HaltStore>().reason;
    static std::optional<std::string> withoutEngine;
    return withoutEngine;
}

}  // namespace

void StartUpHalt::Raise(const std::string& reason)
{
    engine::Log::Error("Start-up stopped: " + reason);
    std::optional<std::string>& slot = Slot();
    if (!slot) slot = reason;
}

const std::string* StartUpHalt::Reason()
{
    const std::optional<std::string>& slot = Slot();
    return slot ? &*slot : nullptr;
}

}  // namespace game
