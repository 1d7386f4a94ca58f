#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/hud/GraphicsOption.h"

#include <array>
#include <vector>

namespace engine {
class Dropdown;
class PostProcessingBehaviour;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The graphics options screen: eighteen lists for the camera's post-processing, the terrain detail and the
// engine's quality options. Each choice is applied at once and kept in the preference store; the engine and
// terrain options are read back and applied at every set-up.
class SettingsMenu final : public engine::Behaviour
{
public:
    std::vector<engine::Ref<engine::PostProcessingBehaviour>> pb;  // every one in the scene at set-up
    engine::Ref<engine::Dropdown> antiAliasing;
    engine::Ref<engine::Dropdown> ambientOcclusion;
    engine::Ref<engine::Dropdown> screenSpaceReflections;
    engine::Ref<engine::Dropdown> depthOfField;
    engine::Ref<engine::Dropdown> motionBlur;
    engine::Ref<engine::Dropdown> bloom;
    engine::Ref<engine::Dropdown> chromaticAberration;
    engine::Ref<engine::Dropdown> vignette;
    engine::Ref<engine::Dropdown> grass;
    engine::Ref<engine::Dropdown> terrain;
    engine::Ref<engine::Dropdown> textureResolution;
    engine::Ref<engine::Dropdown> textureAnistropic;
    engine::Ref<engine::Dropdown> shadows;
    engine::Ref<engine::Dropdown> realtimeReflections;
    engine::Ref<engine::Dropdown> softParticles;
    engine::Ref<engine::Dropdown> targetFPS;
    engine::Ref<engine::Dropdown> vSync;
    engine::Ref<engine::Dropdown> fullScreen;
    engine::Ref<engine::Text> deviceInfo;

    static constexpr int FirstRunDone = 3;

    // Bound to the lists' value changes by the layout; each applies and stores its list's entry at the end of
    // the frame.
    void Change_AntiAliasing();
    void Change_AmbientOcclusion();
    void Change_ScreenSpaceReflections();
    void Change_DepthOfField();
    void Change_MotionBlur();
    void Change_Bloom();
    void Change_ChromaticAberration();
    void Change_Vignette();
    void Change_Grass();
    void Change_Terrain();
    void Change_TextureResolution();
    void Change_TextureAnistropic();
    void Change_Shadows();
    void Change_Reflections();
    void Change_SoftParticles();
    void Change_targetFPS();
    void Change_VSync();
    void Change_FullScreen();
    void Change(GraphicsOption::Id option);

    // For buttons of the layout.
    static void SetTrue(engine::SceneObject* target);
    static void SetFalse(engine::SceneObject* target);
    static void ToggleObject(engine::SceneObject* target);

    // The list field of each option, in the order of GraphicsOption::Id.
    static const std::array<engine::Ref<engine::Dropdown> SettingsMenu::*, GraphicsOption::Count> Lists;
    engine::Dropdown* ListOf(GraphicsOption::Id option) const { return (this->*Lists[std::size_t(option)]).Get(); }

protected:
    void Start() override;

private:
    static void WriteFirstRunDefaults();
    void ShowProfileOfMainCamera();
    void ApplyStoredTerrainOptions();
    void ApplyStoredEngineOptions();
    // The stored entry of an option; an unknown or mistyped value gives the option's default, with an info line.
    static std::optional<int> StoredEntry(const GraphicsOption& option);
    engine::Routine SaveOption(GraphicsOption::Id option);
    void Store(const GraphicsOption& option, int entry);
};

}  // namespace game
