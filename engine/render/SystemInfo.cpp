/*
 * Forwards the device name query to the render system's backend.
 */
#include "engine/render/SystemInfo.h"

#include "engine/render/RenderSystem.h"

namespace engine {

std::string SystemInfo::GetGraphicsDeviceName() { return RenderSystem::Get().GetBackend().GetDeviceName(); }

}  // namespace engine
