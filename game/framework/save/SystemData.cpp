#include "game/framework/save/SystemData.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace game {
namespace {
// The headless screen's size, for a record made with no engine running.
constexpr engine::Vector2 NoScreen{1920.0f, 1080.0f};

engine::Vector2 ScreenSize()
{
    return engine::Engine::TryCurrent() ? engine::UISystem::Get().GetScreenSize() : NoScreen;
}
}  // namespace

SystemData::SystemData() : Width(static_cast<int>(ScreenSize().x)), Height(static_cast<int>(ScreenSize().y)) {}

}  // namespace game
