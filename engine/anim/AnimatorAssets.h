#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

/// Controllers and clips from JSON files under the assets folder (the format is in docs/engine.md). A path such as
/// "Animators/Gun" names "Animators/Gun.controller.json" (or ".clip.json"). Loaded assets are shared while anyone
/// holds them, and read again afterwards. Bad content writes one error line naming the file and what was skipped.
class AnimatorAssets
{
public:
    static constexpr std::string_view ControllerExtension = ".controller.json";
    static constexpr std::string_view ClipExtension = ".clip.json";

    /// None, with an error line, when the file is missing or does not parse.
    static std::shared_ptr<const AnimatorController> LoadController(const std::filesystem::path& assetsRoot,
                                                                    std::string_view path);
    static AnimationClipPtr LoadClip(const std::filesystem::path& assetsRoot, std::string_view path);

    /// From text; `source` names it in error lines, `assetsRoot` is where clip paths it names are found.
    static std::shared_ptr<AnimatorController> ParseController(std::string_view text, std::string_view source,
                                                               const std::filesystem::path& assetsRoot);
    static std::shared_ptr<AnimationClip> ParseClip(std::string_view text, std::string_view source);
};

}  // namespace engine
