/*
 * Stores a material's properties in one map per kind, looked up by name. Reads fall back to a
 * default and insert nothing, while writes create the entry when it is missing and raise the
 * version that caches compare. Colours and vectors share a map, so a value set as one can be read
 * as the other. The shader is replaced or refused when null, because other methods use it without
 * a check.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {
// What GetColor and GetVector answer for a name that was not set; HasProperty still says false for
// it.
Color DefaultColor(std::string_view property)
{
    if (property == "_Color" || property == "_RimColor") return Color::White();
    if (property == "_TintColor") return {0.5f, 0.5f, 0.5f, 0.5f};
    return {0.0f, 0.0f, 0.0f, 0.0f};
}
}  // namespace

Material::Material(std::shared_ptr<Shader> materialShader) : shader(std::move(materialShader))
{
    // The name below and GetRenderQueue both go through the shader, so a null one is replaced
    // before anything else.
    if (!shader) {
        Log::Error("A material was made without a shader; it draws lit.");
        shader = Shader::Find("Standard");
    }
    name = shader->GetName();
}

Material::Material(const Material& other) = default;

// Copies everything but the version, which is raised instead. Taking the other's number could
// repeat one already seen for this material, and a cache would then keep stale values.
Material& Material::operator=(const Material& other)
{
    if (this == &other) return *this;
    name = other.name;
    shader = other.shader;
    renderQueue = other.renderQueue;
    vectors = other.vectors;
    floats = other.floats;
    matrices = other.matrices;
    textures = other.textures;
    keywords = other.keywords;
    ++version;
    return *this;
}

// The properties stay as they are, so those the new shader also uses carry over.
void Material::SetShader(std::shared_ptr<Shader> value)
{
    if (!value) {
        Log::Error("Material '" + name + "' was given no shader; it keeps '" + shader->GetName() + "'.");
        return;
    }
    shader = std::move(value);
    ++version;
}

bool Material::HasProperty(std::string_view property) const
{
    return vectors.contains(property) || floats.contains(property) || textures.contains(property) ||
           matrices.contains(property);
}

Color Material::GetColor(std::string_view property) const
{
    if (auto found = vectors.find(property); found != vectors.end()) return Color(found->second);
    return DefaultColor(property);
}

void Material::SetColor(std::string_view property, Color value)
{
    // The maps compare with std::less<>, so a lookup takes the string_view directly; a std::string
    // is built just for the first write of a name.
    auto found = vectors.find(property);
    if (found == vectors.end()) found = vectors.emplace(std::string(property), Vector4()).first;
    found->second = Vector4(value);
    ++version;
}

float Material::GetFloat(std::string_view property) const
{
    auto found = floats.find(property);
    return found != floats.end() ? found->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value)
{
    auto found = floats.find(property);
    if (found == floats.end()) found = floats.emplace(std::string(property), 0.0f).first;
    found->second = value;
    ++version;
}

Vector4 Material::GetVector(std::string_view property) const
{
    if (auto found = vectors.find(property); found != vectors.end()) return found->second;
    return Vector4(DefaultColor(property));
}

// Ends in the same map as SetColor, which also raises the version.
void Material::SetVector(std::string_view property, Vector4 value) { SetColor(property, Color(value)); }

Matrix4x4 Material::GetMatrix(std::string_view property) const
{
    auto found = matrices.find(property);
    return found != matrices.end() ? found->second : Matrix4x4::Identity();
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& value)
{
    auto found = matrices.find(property);
    if (found == matrices.end()) found = matrices.emplace(std::string(property), Matrix4x4::Identity()).first;
    found->second = value;
    ++version;
}

// The way in for writing: it makes a missing slot and raises the version before the caller stores
// its value, so callers must write at once and not keep the reference for later changes. Setting
// just an offset makes a slot without a texture, and HasProperty then says true.
Material::TextureSlot& Material::Slot(std::string_view property)
{
    auto found = textures.find(property);
    if (found == textures.end()) found = textures.emplace(std::string(property), TextureSlot{}).first;
    ++version;
    return found->second;
}

// The way in for reading: a missing name gives null and leaves the map and version alone.
const Material::TextureSlot* Material::FindSlot(std::string_view property) const
{
    auto found = textures.find(property);
    return found != textures.end() ? &found->second : nullptr;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const
{
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
{
    Slot(property).texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view property) const
{
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->offset : Vector2(0.0f, 0.0f);
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) { Slot(property).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view property) const
{
    const TextureSlot* slot = FindSlot(property);
    return slot ? slot->scale : Vector2(1.0f, 1.0f);
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) { Slot(property).scale = scale; }

// Replaces the maps and does not merge them: a property that `other` lacks is gone afterwards. The
// name and the render queue stay, like the shader.
void Material::CopyPropertiesFromMaterial(const Material& other)
{
    vectors = other.vectors;
    floats = other.floats;
    matrices = other.matrices;
    textures = other.textures;
    keywords = other.keywords;
    ++version;
}

void Material::EnableKeyword(std::string_view keyword)
{
    keywords[std::string(keyword)] = true;
    ++version;
}

void Material::DisableKeyword(std::string_view keyword)
{
    // Erased, not set to false, because IsKeywordEnabled tests for presence alone.
    keywords.erase(std::string(keyword));
    ++version;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords.contains(keyword); }

}  // namespace engine
