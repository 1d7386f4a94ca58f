/*
 * Registers the light with the render system when enabled and unregisters it when disabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() { RenderSystem::Get().Register(*this); }

void Light::OnDisable() { RenderSystem::Get().Unregister(*this); }

}  // namespace engine
