#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What a shader draws like; the backends have one program per kind.
enum class ShaderKind
{
    Unlit,        // _Color times _MainTex
    Lit,          // one directional light, point lights, ambient and fog
    Transparent,  // lit, alpha blended, drawn after the opaque queue
    UnlitTransparent,
    Additive,  // particles: added onto what is behind, no depth writes
    UI,
    XRay,         // lit, plus _XRayColor where something hides it
    RimLight,     // lit with _RimColor rising towards the silhouette (_RimPower)
    Tattoo,       // lit, with the tattoo layer _ceng2 (or _tietu) blended over _MainTex by its alpha
    ImageEffect,  // a full-screen pass of a camera's post-processing chain
};

/// A shader is a name and a kind. Find hands out one shared instance per name: the built-in names, names added
/// with Register, and any other name, whose kind is guessed from words in it ("XRay", "Rim", "Additive", ...).
class Shader
{
public:
    /// Never none: an unknown name without a known word draws lit, with an error line once per name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// Adds or re-kinds a name, for content shaders whose names say nothing.
    static void Register(std::string name, ShaderKind kind, int renderQueue = -1);
    /// Adds a full-screen image effect written in GLSL: `fragmentBody` declares its "_Name" uniforms (floats and
    /// vec4s, filled from the material's properties of the same names) and a main() that reads uSource at vUV
    /// (uTexel is one pixel, uTime the scaled time) and writes fragColor.
    static void RegisterImageEffect(std::string name, std::string fragmentBody);
    /// The GLSL body registered for an image effect; none for built-in and unknown names.
    static std::optional<std::string> FindImageEffectSource(std::string_view name);

    const std::string& GetName() const { return name; }
    ShaderKind GetKind() const { return kind; }
    /// 2000 opaque, 2450 cut-out, 3000 transparent, as the draw order sorts them.
    int GetRenderQueue() const { return renderQueue; }
    bool IsTransparent() const { return renderQueue >= 2500; }

    Shader(std::string name, ShaderKind kind, int renderQueue);

private:
    std::string name;
    ShaderKind kind;
    int renderQueue;
};

}  // namespace engine
