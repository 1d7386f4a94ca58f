/*
 * Builds the table behind the graphics options screen and pairs each row with the functions that
 * carry out a choice. An entry is a position in a row's values: EntryOf turns a stored string into
 * that number, and the row's apply pointer takes it. The order of the strings and the arithmetic
 * in the setters therefore have to change together. Rows for post-processing also carry a reader
 * that goes the other way, from a profile to an entry. Setters index their arrays unchecked, so an
 * entry must satisfy IsEntry before it reaches them.
 */
#include "game/hud/GraphicsOption.h"

#include "engine/core/Time.h"
#include "engine/render/PostProcessingProfile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Terrain.h"

namespace game {
namespace {
using Profile = engine::PostProcessingProfile;
using Option = GraphicsOption;
using Id = GraphicsOption::Id;

// Every effect of the stack: entry 0 switches it off; other entries switch it on with their own setting.
template <auto Member>
void SwitchEffect(Profile& profile, int entry)
{
    // The settings are copied, changed and assigned back whole, so the effect's other fields keep
    // their values.
    auto settings = profile.*Member;
    settings.enabled = entry != 0;
    profile.*Member = settings;
}

// Counterpart of SwitchEffect: its 0 and 1 are the positions of "Off" and "On" in SwitchOption.
template <auto Member>
int ReadSwitch(const Profile& profile)
{
    return (profile.*Member).enabled ? 1 : 0;
}

void SetAntiAliasing(Profile& profile, int entry)
{
    auto settings = profile.antialiasing;
    settings.enabled = entry != 0;
    // Switching off leaves the method as it was. Entry 1 picks FXAA and entry 2 TAA, as in the
    // "AA" row.
    if (entry != 0)
        settings.method = entry == 1 ? Profile::Antialiasing::Method::Fxaa : Profile::Antialiasing::Method::Taa;
    profile.antialiasing = settings;
}

int ReadAntiAliasing(const Profile& profile)
{
    // Tested first because a disabled effect still holds a method, which would otherwise read as 1
    // or 2.
    if (!profile.antialiasing.enabled) return 0;
    return profile.antialiasing.method == Profile::Antialiasing::Method::Fxaa ? 1 : 2;
}

// Same order as the "AO" values after "Off", so entry n sits at index n - 1: "Medium" is entry 3
// and index 2.
constexpr std::array<Profile::AmbientOcclusion::SampleCount, 4> SampleCounts{
    Profile::AmbientOcclusion::SampleCount::Lowest, Profile::AmbientOcclusion::SampleCount::Low,
    Profile::AmbientOcclusion::SampleCount::Medium, Profile::AmbientOcclusion::SampleCount::High};

void SetAmbientOcclusion(Profile& profile, int entry)
{
    auto settings = profile.ambientOcclusion;
    settings.enabled = entry != 0;
    if (entry != 0) settings.sampleCount = SampleCounts[std::size_t(entry - 1)];
    profile.ambientOcclusion = settings;
}

int ReadAmbientOcclusion(const Profile& profile)
{
    if (!profile.ambientOcclusion.enabled) return 0;
    for (std::size_t i = 0; i < SampleCounts.size(); ++i)
        if (SampleCounts[i] == profile.ambientOcclusion.sampleCount) return int(i) + 1;
    // A sample count outside the table reads as entry 0, the same as a disabled effect.
    return 0;
}

void SetReflections(Profile& profile, int entry)
{
    auto settings = profile.screenSpaceReflection;
    settings.enabled = entry != 0;
    if (entry != 0)
        settings.reflectionQuality =
            entry == 1 ? Profile::ScreenSpaceReflection::Quality::Low : Profile::ScreenSpaceReflection::Quality::High;
    profile.screenSpaceReflection = settings;
}

int ReadReflections(const Profile& profile)
{
    if (!profile.screenSpaceReflection.enabled) return 0;
    // Every quality other than Low reads as entry 2.
    return profile.screenSpaceReflection.reflectionQuality == Profile::ScreenSpaceReflection::Quality::Low ? 1 : 2;
}

void SetGrass(engine::Terrain& terrain, int entry)
{
    // Both arrays need one element for each value in TerrainOption. Entry 1, "Medium", gives
    // density 0.5 and distance 140.
    constexpr std::array<float, 3> densities{0.3f, 0.5f, 1.0f};
    constexpr std::array<float, 3> distances{90.0f, 140.0f, 243.0f};
    terrain.detailObjectDensity = densities[std::size_t(entry)];
    terrain.detailObjectDistance = distances[std::size_t(entry)];
}

void SetPixelError(engine::Terrain& terrain, int entry)
{
    // The allowed error shrinks as the entry rises: "Low" gives 170 and "High" gives 5.
    constexpr std::array<float, 3> errors{170.0f, 73.0f, 5.0f};
    terrain.heightmapPixelError = errors[std::size_t(entry)];
}

// The limit runs against the entry: "High" is entry 2 and gives 0, "Low" is entry 0 and gives 2.
void SetTextureLimit(int entry) { engine::QualitySettings::SetMasterTextureLimit(2 - entry); }
void SetAnisotropic(int entry)
{
    // The entry is cast straight to the enum, so the row's strings must keep the order of the
    // enum's values. SetShadows relies on the same.
    engine::QualitySettings::SetAnisotropicFiltering(static_cast<engine::AnisotropicFiltering>(entry));
}
void SetShadows(int entry)
{
    engine::QualitySettings::SetShadowResolution(static_cast<engine::ShadowResolution>(entry));
}
void SetProbes(int entry) { engine::QualitySettings::SetRealtimeReflectionProbes(entry == 1); }
void SetSoftParticles(int entry) { engine::QualitySettings::SetSoftParticles(entry == 1); }
void SetFrameRate(int entry) { engine::Time::SetTargetFrameRate(entry == 0 ? 30 : 60); }
// This row lists "On" first, so entry 0 means on; SetFullScreen follows the same order.
void SetVSync(int entry) { engine::QualitySettings::SetVSyncCount(entry == 0 ? 1 : 0); }
void SetFullScreen(int entry) { engine::Screen::SetFullScreen(entry == 0); }

// Leaves the first-run default empty and the terrain and engine pointers null. The key and values
// are views, so their text must live as long as the table, as the literals in MakeOptions do.
Option PostOption(Id id, std::string_view key, std::vector<std::string_view> values, void (*apply)(Profile&, int),
                  int (*read)(const Profile&))
{
    Option option{id, key, std::move(values), std::nullopt};
    option.applyToProfile = apply;
    option.readFromProfile = read;
    return option;
}

// Each Member gives its own pair of plain functions, which is what lets them fit the function
// pointers of GraphicsOption.
template <auto Member>
Option SwitchOption(Id id, std::string_view key)
{
    return PostOption(id, key, {"Off", "On"}, &SwitchEffect<Member>, &ReadSwitch<Member>);
}

Option TerrainOption(Id id, std::string_view key, void (*apply)(engine::Terrain&, int))
{
    Option option{id, key, {"Low", "Medium", "High"}, "Medium"};
    option.applyToTerrain = apply;
    return option;
}

Option EngineOption(Id id, std::string_view key, std::vector<std::string_view> values, std::string_view first,
                    void (*apply)(int))
{
    Option option{id, key, std::move(values), first};
    option.applyToEngine = apply;
    return option;
}

// Rows must stand in the order of Id, because Of uses the number of the Id as an index. A new
// option needs its enum value, a row at the same position and a higher Count.
std::array<Option, Option::Count> MakeOptions()
{
    return {
        PostOption(Id::AntiAliasing, "AA", {"Off", "FXAA", "TAA"}, &SetAntiAliasing, &ReadAntiAliasing),
        PostOption(Id::AmbientOcclusion, "AO", {"Off", "Lowest", "Low", "Medium", "High"}, &SetAmbientOcclusion,
                   &ReadAmbientOcclusion),
        PostOption(Id::ScreenSpaceReflections, "SSR", {"Off", "Low", "High"}, &SetReflections, &ReadReflections),
        SwitchOption<&Profile::depthOfField>(Id::DepthOfField, "DOF"),
        SwitchOption<&Profile::motionBlur>(Id::MotionBlur, "MotionBlur"),
        SwitchOption<&Profile::bloom>(Id::Bloom, "Bloom"),
        SwitchOption<&Profile::chromaticAberration>(Id::ChromaticAberration, "ChromaticAberration"),
        SwitchOption<&Profile::vignette>(Id::Vignette, "Vignette"),
        TerrainOption(Id::Grass, "Grass", &SetGrass),
        TerrainOption(Id::Terrain, "Terrain", &SetPixelError),
        EngineOption(Id::TextureResolution, "TextureResolution", {"Low", "Medium", "High"}, "High", &SetTextureLimit),
        EngineOption(Id::TextureAnistropic, "TextureAnistropic", {"Disable", "Enable", "ForceEnable"}, "Enable",
                     &SetAnisotropic),
        EngineOption(Id::Shadows, "Shadows", {"Low", "Medium", "High", "VeryHigh"}, "Medium", &SetShadows),
        EngineOption(Id::Reflections, "Reflections", {"Off", "On"}, "On", &SetProbes),
        EngineOption(Id::SoftParticles, "SoftParticles", {"Off", "On"}, "On", &SetSoftParticles),
        EngineOption(Id::targetFPS, "FPS", {"30", "60"}, "60", &SetFrameRate),
        EngineOption(Id::VSync, "VSync", {"On", "Off"}, "On", &SetVSync),
        EngineOption(Id::FullScreen, "FullScreen", {"On", "Off"}, "On", &SetFullScreen),
    };
}
}  // namespace

const std::array<GraphicsOption, GraphicsOption::Count>& GraphicsOption::All()
{
    // Built once, on the first call, and kept until the program ends, so references from All and
    // Of stay valid.
    static const std::array<GraphicsOption, Count> options = MakeOptions();
    return options;
}

const GraphicsOption& GraphicsOption::Of(Id id) { return All()[std::size_t(id)]; }

// Compares whole strings with case: in the "AA" row "TAA" gives 2, while "taa" gives none.
std::optional<int> GraphicsOption::EntryOf(std::string_view value) const
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return int(i);
    return std::nullopt;
}

}  // namespace game
