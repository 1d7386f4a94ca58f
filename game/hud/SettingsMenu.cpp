/*
 * Ties each graphics list to its preference and to the functions that apply it, all driven by the
 * GraphicsOption table. Start writes the defaults if needed, collects the post-processing
 * behaviours, shows the main camera's profile in the lists and then applies the stored terrain and
 * engine options. A change on a list starts a routine that waits for the end of the frame, applies
 * the entry shown by then and stores its text.
 */
#include "game/hud/SettingsMenu.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {
namespace {
using Id = GraphicsOption::Id;

engine::PlayerPrefs& Prefs() { return engine::PlayerPrefs::Current(); }
}  // namespace

void SettingsMenu::Change_AntiAliasing() { Change(Id::AntiAliasing); }
void SettingsMenu::Change_AmbientOcclusion() { Change(Id::AmbientOcclusion); }
void SettingsMenu::Change_ScreenSpaceReflections() { Change(Id::ScreenSpaceReflections); }
void SettingsMenu::Change_DepthOfField() { Change(Id::DepthOfField); }
void SettingsMenu::Change_MotionBlur() { Change(Id::MotionBlur); }
void SettingsMenu::Change_Bloom() { Change(Id::Bloom); }
void SettingsMenu::Change_ChromaticAberration() { Change(Id::ChromaticAberration); }
void SettingsMenu::Change_Vignette() { Change(Id::Vignette); }
void SettingsMenu::Change_Grass() { Change(Id::Grass); }
void SettingsMenu::Change_Terrain() { Change(Id::Terrain); }
void SettingsMenu::Change_TextureResolution() { Change(Id::TextureResolution); }
void SettingsMenu::Change_TextureAnistropic() { Change(Id::TextureAnistropic); }
void SettingsMenu::Change_Shadows() { Change(Id::Shadows); }
void SettingsMenu::Change_Reflections() { Change(Id::Reflections); }
void SettingsMenu::Change_SoftParticles() { Change(Id::SoftParticles); }
void SettingsMenu::Change_targetFPS() { Change(Id::targetFPS); }
void SettingsMenu::Change_VSync() { Change(Id::VSync); }
void SettingsMenu::Change_FullScreen() { Change(Id::FullScreen); }

// The routine reads the list at the end of the frame, not now, so two changes of one list within a
// frame both save the final entry.
void SettingsMenu::Change(GraphicsOption::Id option) { StartRoutine(SaveOption(option)); }

void SettingsMenu::SetTrue(engine::SceneObject* target)
{
    if (target) target->SetActive(true);
}

void SettingsMenu::SetFalse(engine::SceneObject* target)
{
    if (target) target->SetActive(false);
}

void SettingsMenu::ToggleObject(engine::SceneObject* target)
{
    if (target) target->SetActive(!target->IsActiveSelf());
}

// Member pointers let one static table serve every instance through ListOf. A new option needs its
// field at the position of its id: a missing last entry still compiles, as a null member pointer.
const std::array<engine::Ref<engine::Dropdown> SettingsMenu::*, GraphicsOption::Count> SettingsMenu::Lists{
    &SettingsMenu::antiAliasing,
    &SettingsMenu::ambientOcclusion,
    &SettingsMenu::screenSpaceReflections,
    &SettingsMenu::depthOfField,
    &SettingsMenu::motionBlur,
    &SettingsMenu::bloom,
    &SettingsMenu::chromaticAberration,
    &SettingsMenu::vignette,
    &SettingsMenu::grass,
    &SettingsMenu::terrain,
    &SettingsMenu::textureResolution,
    &SettingsMenu::textureAnistropic,
    &SettingsMenu::shadows,
    &SettingsMenu::realtimeReflections,
    &SettingsMenu::softParticles,
    &SettingsMenu::targetFPS,
    &SettingsMenu::vSync,
    &SettingsMenu::fullScreen};

void SettingsMenu::Start()
{
    // Any marker other than 3 counts as a first run, so raising FirstRunDone makes the next start
    // write the defaults over the stored choices.
    if (Prefs().GetInt("FirstRun") != FirstRunDone) WriteFirstRunDefaults();
    if (deviceInfo) deviceInfo->text = engine::SystemInfo::GetGraphicsDeviceName();
    // Filled before the profile is shown, which stops at an empty list; SaveOption later goes over
    // the same behaviours.
    pb.clear();
    for (auto* behaviour : engine::FindObjectsOfType<engine::PostProcessingBehaviour>())
        pb.emplace_back(behaviour);
    ShowProfileOfMainCamera();
    ApplyStoredTerrainOptions();
    ApplyStoredEngineOptions();
}

void SettingsMenu::WriteFirstRunDefaults()
{
    // Options without a default are left out here, and StoredEntry has nothing to fall back on for
    // them.
    for (const GraphicsOption& option : GraphicsOption::All())
        if (option.firstRunDefault) Prefs().SetString(option.key, std::string(*option.firstRunDefault));
    Prefs().SetInt("FirstRun", FirstRunDone);
}

void SettingsMenu::ShowProfileOfMainCamera()
{
    // The lists take their values from the profile itself, not from the preference store. Without
    // a collected behaviour, a main camera or a profile on it, they keep what they show.
    if (pb.empty()) return;
    const engine::Camera* camera = engine::Camera::GetMain();
    const auto* behaviour =
        camera ? camera->GetSceneObject()->GetComponent<engine::PostProcessingBehaviour>() : nullptr;
    if (!behaviour || !behaviour->profile) return;
    for (const GraphicsOption& option : GraphicsOption::All())
        if (option.readFromProfile)
            if (engine::Dropdown* list = ListOf(option.id)) list->SetValue(option.readFromProfile(*behaviour->profile));
}

void SettingsMenu::ApplyStoredTerrainOptions()
{
    // With no terrain in the scene the loop never runs, so neither the preferences nor the two
    // lists are touched.
    for (auto* ground : engine::FindObjectsOfType<engine::Terrain>())
        for (Id id : {Id::Grass, Id::Terrain}) {
            const GraphicsOption& option = GraphicsOption::Of(id);
            const std::optional<int> entry = StoredEntry(option);
            if (!entry) continue;
            option.applyToTerrain(*ground, *entry);
            if (engine::Dropdown* list = ListOf(id)) list->SetValue(*entry);
        }
}

void SettingsMenu::ApplyStoredEngineOptions()
{
    for (const GraphicsOption& option : GraphicsOption::All()) {
        if (!option.applyToEngine) continue;
        const std::optional<int> entry = StoredEntry(option);
        if (!entry) continue;
        // Applied before the list is looked up, so the option takes effect even when the layout
        // has no list for it.
        option.applyToEngine(*entry);
        if (engine::Dropdown* list = ListOf(option.id)) list->SetValue(*entry);
    }
}

std::optional<int> SettingsMenu::StoredEntry(const GraphicsOption& option)
{
    const std::string stored = Prefs().GetString(option.key);
    if (const std::optional<int> entry = option.EntryOf(stored)) return entry;
    // Without a default the option is left alone: nothing is applied and the stored text stays.
    if (!option.firstRunDefault) return std::nullopt;
    engine::Log::Info("Preference " + std::string(option.key) + " \"" + stored +
                      "\" is not one of its values; the default \"" + std::string(*option.firstRunDefault) +
                      "\" is used.");
    // Written back, so that the bad text is not met again at the next set-up.
    Prefs().SetString(option.key, std::string(*option.firstRunDefault));
    return option.EntryOf(*option.firstRunDefault);
}

engine::Routine SettingsMenu::SaveOption(GraphicsOption::Id id)
{
    co_await engine::WaitForEndOfFrame();
    const GraphicsOption& option = GraphicsOption::Of(id);
    const engine::Dropdown* list = ListOf(id);
    // Store uses this number as an index into the option's values, so an entry that IsEntry
    // refuses must end the routine here.
    if (!list || !option.IsEntry(list->GetValue())) co_return;
    const int entry = list->GetValue();
    if (option.applyToProfile) {
        // Storing inside the loop means a choice is kept only when some profile took it; the
        // terrain branch works the same way. Several targets just write the same text again.
        for (const auto& behaviour : pb)
            if (behaviour && behaviour->profile) {
                option.applyToProfile(*behaviour->profile, entry);
                Store(option, entry);
            }
    } else if (option.applyToTerrain) {
        for (auto* ground : engine::FindObjectsOfType<engine::Terrain>()) {
            option.applyToTerrain(*ground, entry);
            Store(option, entry);
        }
    } else {
        // An option with neither of the other two functions must have applyToEngine set, as it is
        // called without a check.
        option.applyToEngine(entry);
        Store(option, entry);
    }
}

void SettingsMenu::Store(const GraphicsOption& option, int entry)
{
    // Keeps the entry's text rather than its number, so reordering the values does not change a
    // stored choice.
    Prefs().SetString(option.key, std::string(option.values[std::size_t(entry)]));
}

}  // namespace game
