#pragma once
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/render/Shader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// A shader and its named properties, as the game sets them: colours ("_Color", "_EmissionColor", "_XRayColor"),
/// floats ("_Intensity", "_RimPower"), textures with an offset and scale ("_MainTex", "_ceng2"). A name the shader
/// does not use is kept and ignored, with no error; reading a property never set gives its default (white for
/// "_Color", black otherwise; 0 for floats, none for textures, offset 0 and scale 1).
/// Materials are shared data: renderers hold them by shared pointer; copy one to change it alone.
class Material
{
public:
    explicit Material(std::shared_ptr<Shader> shader);
    explicit Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    /// A none shader is refused with an error line.
    void SetShader(std::shared_ptr<Shader> value);
    /// The shader's queue unless set (-1 goes back to the shader's).
    int GetRenderQueue() const { return renderQueue >= 0 ? renderQueue : shader->GetRenderQueue(); }
    void SetRenderQueue(int value) { renderQueue = value; }

    // Properties by name.
    bool HasProperty(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    int GetInt(std::string_view property) const { return int(GetFloat(property)); }
    void SetInt(std::string_view property, int value) { SetFloat(property, float(value)); }
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    /// Identity when never set.
    Matrix4x4 GetMatrix(std::string_view property) const;
    void SetMatrix(std::string_view property, const Matrix4x4& value);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);

    // The main properties.
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 GetMainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 GetMainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    /// Takes every property of `other`, keeping this material's shader.
    void CopyPropertiesFromMaterial(const Material& other);
    /// Keywords are kept for shaders that read them.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// Rises with every change, so a backend can cache what it derives from the properties.
    std::uint64_t GetVersion() const { return version; }

private:
    struct TextureSlot
    {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    TextureSlot& Slot(std::string_view property);
    const TextureSlot* FindSlot(std::string_view property) const;

    std::string name;
    std::shared_ptr<Shader> shader;
    int renderQueue = -1;
    std::map<std::string, Vector4, std::less<>> vectors;  // colours and vectors
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Matrix4x4, std::less<>> matrices;
    std::map<std::string, TextureSlot, std::less<>> textures;
    std::map<std::string, bool, std::less<>> keywords;
    std::uint64_t version = 1;
};

}  // namespace engine
