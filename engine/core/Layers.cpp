/*
 * Keeps one process-wide table of 32 layer names and turns a name into an index, an index into a
 * name and a list of names into a bit mask. Lookups scan the table from layer 0 up, so they follow
 * the latest SetLayerName or ResetNames, and the lowest layer wins when two share a name.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, LayerMask::LayerCount> DefaultNames()
{
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::LayerCount>& Names()
{
    static std::array<std::string, LayerMask::LayerCount> names = DefaultNames();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i)
        if (names[std::size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[std::size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    unsigned mask = 0;
    // With the starting names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return int(mask);
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= LayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31; '" + name + "' is not named.");
        return;
    }
    Names()[std::size_t(layer)] = std::move(name);
}

void LayerMask::ResetNames() { Names() = DefaultNames(); }

}  // namespace engine
