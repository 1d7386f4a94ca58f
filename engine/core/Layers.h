#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 layers by name and bit masks of them. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water"
/// and 5 "UI" are named from the start; the content layer names the rest.
class LayerMask
{
public:
    static constexpr int LayerCount = 32;

    /// -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    /// "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();

    static constexpr int Everything = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
};

}  // namespace engine
