/*
 * Hands out shaders by name from one registry that fills itself with the built-in names on first
 * use. A lookup that finds nothing guesses a kind from words in the name and stores the new
 * shader, so later lookups get the same object. Names can also be registered outright, and image
 * effects keep their GLSL source in a second map. Lookups and registrations hold the registry's
 * mutex while they touch the maps.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <map>
#include <optional>
#include <mutex>

namespace engine {
namespace {
constexpr int OpaqueQueue = 2000;
constexpr int TransparentQueue = 3000;

struct ShaderRegistry
{
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, std::string, std::less<>> effectSources;
};

void AddBuiltIns(ShaderRegistry& made)
{
    const auto add = [&](std::string name, ShaderKind kind, int queue) {
        // The shader copies the name here, because the next line moves it into the key.
        auto shader = std::make_shared<Shader>(name, kind, queue);
        made.shaders.emplace(std::move(name), std::move(shader));
    };
    for (const char* name : {"Unlit/Color", "Unlit/Texture", "Mobile/Unlit (Supports Lightmap)"})
        add(name, ShaderKind::Unlit, OpaqueQueue);
    for (const char* name : {"Standard", "Diffuse", "Legacy Shaders/Diffuse", "Mobile/Diffuse",
                             "Legacy Shaders/Bumped Diffuse", "Mobile/Bumped Diffuse", "Legacy Shaders/Specular"})
        add(name, ShaderKind::Lit, OpaqueQueue);
    for (const char* name : {"Transparent/Diffuse", "Legacy Shaders/Transparent/Diffuse"})
        add(name, ShaderKind::Transparent, TransparentQueue);
    for (const char* name :
         {"Unlit/Transparent", "Sprites/Default", "Particles/Alpha Blended", "Legacy Shaders/Particles/Alpha Blended",
          "Mobile/Particles/Alpha Blended", "Particles/Standard Unlit"})
        add(name, ShaderKind::UnlitTransparent, TransparentQueue);
    for (const char* name : {"Particles/Additive", "Legacy Shaders/Particles/Additive", "Mobile/Particles/Additive"})
        add(name, ShaderKind::Additive, TransparentQueue);
    add("UI/Default", ShaderKind::UI, TransparentQueue);
    add("XRay", ShaderKind::XRay, OpaqueQueue);
    add("RimLight", ShaderKind::RimLight, OpaqueQueue);
    add("Tattoo", ShaderKind::Tattoo, OpaqueQueue);
    for (const char* name :
         {"Hidden/Blit", "Hidden/AnalogTV", "Hidden/WhiteBalance", "Hidden/PostStack", "Hidden/NightVision"})
        add(name, ShaderKind::ImageEffect, OpaqueQueue);
}

ShaderRegistry& Registry()
{
    static ShaderRegistry registry;
    // A static initialiser runs once even when several threads arrive together, so the table is
    // full before the first caller gets it and AddBuiltIns needs no lock.
    static const bool filled = (AddBuiltIns(registry), true);
    (void)filled;
    return registry;
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Content shaders carry their look in their names ("Custom/XRayOutline", "Enemy/RimLight").
std::optional<ShaderKind> GuessKind(std::string_view name)
{
    // The order decides for names with several known words: "Custom/RimTransparent" is RimLight,
    // not Transparent. Words match anywhere, so "GUI/Text" holds "UI/" and becomes UI. Case
    // counts, so "Unlit" does not match "Lit" below.
    if (Contains(name, "XRay") || Contains(name, "Xray") || Contains(name, "Outline")) return ShaderKind::XRay;
    if (Contains(name, "Rim")) return ShaderKind::RimLight;
    if (Contains(name, "Tatt")) return ShaderKind::Tattoo;
    if (Contains(name, "Additive")) return ShaderKind::Additive;
    if (Contains(name, "UI/")) return ShaderKind::UI;
    if (Contains(name, "Hidden/") || Contains(name, "ImageEffect")) return ShaderKind::ImageEffect;
    if (Contains(name, "Transparent") || Contains(name, "Alpha"))
        return Contains(name, "Unlit") || Contains(name, "Particles") ? ShaderKind::UnlitTransparent
                                                                      : ShaderKind::Transparent;
    if (Contains(name, "Unlit")) return ShaderKind::Unlit;
    if (Contains(name, "Diffuse") || Contains(name, "Standard") || Contains(name, "Lit")) return ShaderKind::Lit;
    return std::nullopt;
}

int QueueOf(ShaderKind kind)
{
    switch (kind) {
    case ShaderKind::Transparent:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::Additive:
    case ShaderKind::UI:
        return TransparentQueue;
    default:
        return OpaqueQueue;
    }
}
}  // namespace

// A negative queue asks for the kind's default: with -1, Additive gets 3000 and Lit gets 2000.
Shader::Shader(std::string shaderName, ShaderKind shaderKind, int queue)
    : name(std::move(shaderName)), kind(shaderKind), renderQueue(queue < 0 ? QueueOf(shaderKind) : queue)
{}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    ShaderRegistry& registry = Registry();
    // Held from the search to the insert, so two threads asking for a new name cannot each create
    // a shader for it.
    std::lock_guard lock(registry.mutex);
    if (auto found = registry.shaders.find(name); found != registry.shaders.end()) return found->second;
    std::optional<ShaderKind> kind = GuessKind(name);
    if (!kind) {
        Log::Error("Unknown shader '" + std::string(name) + "'; it draws as a lit shader.");
        kind = ShaderKind::Lit;
    }
    auto shader = std::make_shared<Shader>(std::string(name), *kind, -1);
    registry.shaders.emplace(std::string(name), shader);
    return shader;
}

void Shader::Register(std::string name, ShaderKind kind, int renderQueue)
{
    ShaderRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto shader = std::make_shared<Shader>(name, kind, renderQueue);
    // Replaces the registry's pointer, not the old object: whoever already holds the earlier
    // shader keeps its kind and queue.
    registry.shaders[std::move(name)] = std::move(shader);
}

void Shader::RegisterImageEffect(std::string name, std::string fragmentBody)
{
    // Register takes and releases the mutex itself, and std::mutex is not recursive, so the lock
    // below must come after this call. The name goes in as a copy because it is still needed as
    // the key.
    Register(name, ShaderKind::ImageEffect);
    ShaderRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.effectSources[std::move(name)] = std::move(fragmentBody);
}

std::optional<std::string> Shader::FindImageEffectSource(std::string_view name)
{
    ShaderRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // The source is copied into the result before the lock is released, so a later registration
    // cannot change the caller's string.
    if (auto found = registry.effectSources.find(name); found != registry.effectSources.end()) return found->second;
    return std::nullopt;
}

}  // namespace engine
