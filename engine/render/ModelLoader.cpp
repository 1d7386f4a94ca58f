/*
 * Turns a glTF file into engine meshes, materials and nodes, and builds scene objects from them.
 * Load parses the file with tinygltf and converts each list in file order, so the indices that
 * nodes, skins and materials use stay valid in ModelData. Positions, normals, rotations and
 * matrices are mirrored in z on the way, from glTF's right-handed space to the left-handed one
 * here. Instantiate can then run many times on one ModelData: it makes the tree of objects first
 * and the renderers second, and the copies share meshes and materials.
 */
#include "engine/render/ModelLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Texture.h"

#include <tiny_gltf.h>

#include <cstring>

namespace engine {
namespace {
// Reads accessor `index` as `components` floats per element (integers become 0..1 when `normalised`, else stay
// whole, as joint indices are).
std::vector<float> ReadFloats(const tinygltf::Model& model, int index, int components, bool normalised = true)
{
    // Failure is an empty list, not an error: callers compare the size with what they need and
    // fall back to defaults.
    std::vector<float> out;
    if (index < 0 || index >= int(model.accessors.size())) return out;
    const tinygltf::Accessor& accessor = model.accessors[std::size_t(index)];
    if (accessor.bufferView < 0) return out;
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(accessor.bufferView)];
    const tinygltf::Buffer& buffer = model.buffers[std::size_t(view.buffer)];
    const int componentSize = tinygltf::GetComponentSizeInBytes(std::uint32_t(accessor.componentType));
    const int accessorComponents = tinygltf::GetNumComponentsInType(std::uint32_t(accessor.type));
    // An accessor may have more components than asked for, and the rest are skipped; one with
    // fewer gives nothing, so three-component data read as four comes back empty.
    if (componentSize <= 0 || accessorComponents < components) return out;
    // A byteStride of 0 means tightly packed: three floats step by 12 bytes. Interleaved data
    // gives its own, larger step.
    const std::size_t stride = view.byteStride ? view.byteStride : std::size_t(componentSize * accessorComponents);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a whole stride. Ten positions of 12 bytes at
    // stride 32 need 9 * 32 + 12 = 300 bytes, not 320.
    if (start + stride * (accessor.count ? accessor.count - 1 : 0) + std::size_t(componentSize * components) >
        buffer.data.size())
        return out;
    out.reserve(accessor.count * std::size_t(components));
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = buffer.data.data() + start + i * stride;
        for (int c = 0; c < components; ++c) {
            const unsigned char* at = element + c * componentSize;
            switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value;
                // Copied bytewise because the data may not be aligned for a float.
                std::memcpy(&value, at, sizeof(value));
                out.push_back(value);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out.push_back(normalised ? float(*at) / 255.0f : float(*at));
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value;
                std::memcpy(&value, at, sizeof(value));
                out.push_back(normalised ? float(value) / 65535.0f : float(value));
                break;
            }
            default:
                // Other component types read as 0, which keeps the list at count * components so
                // element offsets still hold.
                out.push_back(0.0f);
                break;
            }
        }
    }
    return out;
}

std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int index, std::size_t vertexCount)
{
    std::vector<std::uint32_t> out;
    // A primitive without indices uses its vertices in order, three per triangle, so the list is
    // simply 0, 1, 2 and so on.
    if (index < 0) {
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.push_back(std::uint32_t(i));
        return out;
    }
    const tinygltf::Accessor& accessor = model.accessors[std::size_t(index)];
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(accessor.bufferView)];
    const tinygltf::Buffer& buffer = model.buffers[std::size_t(view.buffer)];
    const int size = tinygltf::GetComponentSizeInBytes(std::uint32_t(accessor.componentType));
    const std::size_t stride = view.byteStride ? view.byteStride : std::size_t(size);
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // Data running past the buffer gives an empty list, and the primitive becomes a submesh
    // without triangles.
    if (size <= 0 || start + stride * accessor.count > buffer.data.size()) return out;
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = buffer.data.data() + start + i * stride;
        // Indices come as 1, 2 or 4 bytes and are widened to 32 bits; any other size would leave
        // 0.
        std::uint32_t value = 0;
        if (size == 1) value = *at;
        if (size == 2) {
            std::uint16_t shortValue;
            std::memcpy(&shortValue, at, 2);
            value = shortValue;
        }
        if (size == 4) std::memcpy(&value, at, 4);
        out.push_back(value);
    }
    return out;
}

std::shared_ptr<Texture2D> ToTexture(const tinygltf::Image& image)
{
    // Takes 8-bit images with at least three channels; others give a null texture.
    if (image.width <= 0 || image.height <= 0 || image.component < 3 || image.bits != 8) return nullptr;
    std::vector<Color32> pixels(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        // glTF images start at the top row; textures at the bottom.
        const unsigned char* row =
            image.image.data() + std::size_t(image.height - 1 - y) * image.width * image.component;
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = row + x * image.component;
            // With four rows, y = 0 reads source row 3. Images without a fourth channel become
            // opaque.
            pixels[std::size_t(y) * image.width + x] = Color32(p[0], p[1], p[2], image.component == 4 ? p[3] : 255);
        }
    }
    auto texture = std::make_shared<Texture2D>(image.width, image.height, std::move(pixels));
    texture->SetName(image.name);
    return texture;
}

std::shared_ptr<Material> ToMaterial(const tinygltf::Model& model, const tinygltf::Material& source)
{
    // Starts from the lit shader and overrides what the source gives. The texture is converted
    // here for each material, so two materials with the same image hold separate textures.
    auto material = std::make_shared<Material>("Standard");
    material->SetName(source.name);
    const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4)
        material->SetMainColor(Color(float(factor[0]), float(factor[1]), float(factor[2]), float(factor[3])));
    const int textureIndex = source.pbrMetallicRoughness.baseColorTexture.index;
    // An index of -1 means no texture, and both the texture and its image index are checked before
    // use.
    if (textureIndex >= 0 && textureIndex < int(model.textures.size())) {
        const int imageIndex = model.textures[std::size_t(textureIndex)].source;
        if (imageIndex >= 0 && imageIndex < int(model.images.size()))
            material->SetMainTexture(ToTexture(model.images[std::size_t(imageIndex)]));
    }
    const auto& emissive = source.emissiveFactor;
    if (emissive.size() == 3)
        material->SetColor("_EmissionColor", Color(float(emissive[0]), float(emissive[1]), float(emissive[2])));
    // Only blended materials change shader; other alpha modes stay with the one chosen above.
    if (source.alphaMode == "BLEND") material->SetShader(Shader::Find("Transparent/Diffuse"));
    return material;
}

// A primitive without joints or weights gets weightless vertices, which stay where they were bound.
void AddBoneWeights(const std::vector<float>& joints, const std::vector<float>& weights, std::size_t count,
                    std::vector<BoneWeight>& out, bool& skinned)
{
    // Both lists must hold four values for each vertex, or neither is used. One primitive with
    // them is enough to mark the whole mesh as skinned.
    const bool present = joints.size() >= count * 4 && weights.size() >= count * 4;
    skinned = skinned || present;
    for (std::size_t i = 0; i < count; ++i) {
        BoneWeight weight;
        for (std::size_t k = 0; k < 4 && present; ++k) {
            weight.boneIndex[k] = int(joints[i * 4 + k]);
            weight.weight[k] = weights[i * 4 + k];
        }
        // Adds an entry for every vertex even when there is no data, since the primitives are
        // merged into one mesh and the weights must line up with its positions.
        out.push_back(weight);
    }
}

// glTF's right-handed matrix seen in the game's mirrored space: z negated on both sides.
Matrix4x4 Mirrored(const float* columnMajor)
{
    Matrix4x4 matrix;
    // An entry changes sign when exactly one of its row and column is z. The z translation (row 2,
    // column 3, element 14) is negated, while the z scale (row 2, column 2) is negated twice and
    // so stays.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            matrix(row, column) = columnMajor[column * 4 + row] * ((row == 2) != (column == 2) ? -1.0f : 1.0f);
    return matrix;
}

ModelData::Skin ToSkin(const tinygltf::Model& model, const tinygltf::Skin& source)
{
    ModelData::Skin skin;
    skin.joints = source.joints;
    const std::vector<float> matrices = ReadFloats(model, source.inverseBindMatrices, 16);
    // One bind pose per joint, in joint order; a joint whose matrix is absent gets the identity so
    // the two lists keep the same length.
    for (std::size_t i = 0; i < skin.joints.size(); ++i)
        skin.bindposes.push_back(matrices.size() >= (i + 1) * 16 ? Mirrored(&matrices[i * 16]) : Matrix4x4::Identity());
    return skin;
}

// Merges the primitives of a glTF mesh into one Mesh with a submesh for each. Every stream gets
// one entry per vertex, with an up normal, zero UV or white colour where the file has none, so
// that data from different primitives stays aligned.
ModelData::MeshEntry ToMesh(const tinygltf::Model& model, const tinygltf::Mesh& source)
{
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<std::vector<std::uint32_t>> submeshes;
    std::vector<BoneWeight> weights;
    bool skinned = false;
    ModelData::MeshEntry entry;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        // Non-triangle and position-less primitives are skipped before anything is added, so
        // submeshes and entry.materials keep matching indices.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) continue;
        const auto attribute = [&](const char* name) {
            auto found = primitive.attributes.find(name);
            return found != primitive.attributes.end() ? found->second : -1;
        };
        const std::vector<float> p = ReadFloats(model, attribute("POSITION"), 3);
        if (p.empty()) continue;
        const std::vector<float> n = ReadFloats(model, attribute("NORMAL"), 3);
        const std::vector<float> t = ReadFloats(model, attribute("TEXCOORD_0"), 2);
        const std::vector<float> c = ReadFloats(model, attribute("COLOR_0"), 4);
        const std::size_t base = positions.size(), count = p.size() / 3;
        AddBoneWeights(ReadFloats(model, attribute("JOINTS_0"), 4, false), ReadFloats(model, attribute("WEIGHTS_0"), 4),
                       count, weights, skinned);
        for (std::size_t i = 0; i < count; ++i) {
            positions.emplace_back(p[i * 3], p[i * 3 + 1], -p[i * 3 + 2]);
            normals.push_back(n.size() >= (i + 1) * 3 ? Vector3(n[i * 3], n[i * 3 + 1], -n[i * 3 + 2]) : Vector3::Up());
            // glTF counts v from the top of the image and the engine from the bottom, matching the
            // row flip in ToTexture: 0.25 becomes 0.75.
            uvs.push_back(t.size() >= (i + 1) * 2 ? Vector2(t[i * 2], 1.0f - t[i * 2 + 1]) : Vector2(0.0f, 0.0f));
            colors.push_back(c.size() >= (i + 1) * 4
                                 ? Color32(Color(c[i * 4], c[i * 4 + 1], c[i * 4 + 2], c[i * 4 + 3]))
                                 : Color32(255, 255, 255, 255));
        }
        // Mirroring one axis turns glTF's anticlockwise front faces into clockwise ones: the order stays.
        std::vector<std::uint32_t> indices = ReadIndices(model, primitive.indices, count);
        // Each primitive numbers its vertices from 0. After a first one with 24 vertices, index 5
        // of the second becomes 29.
        for (std::uint32_t& index : indices)
            index += std::uint32_t(base);
        submeshes.push_back(std::move(indices));
        entry.materials.push_back(primitive.material);
    }
    entry.mesh = std::make_shared<Mesh>();
    entry.mesh->SetName(source.name);
    // Vertices must be set before the triangles, whose indices are checked against them. A submesh
    // with a bad index is logged and left empty while the others are kept.
    entry.mesh->SetVertices(std::move(positions));
    entry.mesh->SetNormals(std::move(normals));
    entry.mesh->SetUVs(std::move(uvs));
    entry.mesh->SetColors(std::move(colors));
    entry.mesh->SetSubMeshCount(int(submeshes.size()));
    for (std::size_t s = 0; s < submeshes.size(); ++s)
        entry.mesh->SetTriangles(std::move(submeshes[s]), int(s));
    // AddRenderer takes an empty weight list as "not skinned", so the all-zero weights of a plain
    // mesh must not be stored.
    if (skinned) entry.mesh->SetBoneWeights(std::move(weights));
    return entry;
}

ModelData::Node ToNode(const tinygltf::Node& source)
{
    ModelData::Node node;
    node.name = source.name;
    node.mesh = source.mesh;
    node.skin = source.skin;
    node.children = source.children;
    // Parts the file leaves out keep the node's default values. Mirroring z negates the z of the
    // position.
    if (source.translation.size() == 3)
        node.position =
            Vector3(float(source.translation[0]), float(source.translation[1]), float(-source.translation[2]));
    // Mirroring z reverses turns about x and y but not about z: (0.7, 0, 0, 0.7) becomes (-0.7, 0,
    // 0, 0.7), while (0, 0, 0.7, 0.7) stays as it is.
    if (source.rotation.size() == 4)
        node.rotation = Quaternion(float(-source.rotation[0]), float(-source.rotation[1]), float(source.rotation[2]),
                                   float(source.rotation[3]));
    if (source.scale.size() == 3)
        node.scale = Vector3(float(source.scale[0]), float(source.scale[1]), float(source.scale[2]));
    return node;
}

// Makes the node's object and its children's, noting each transform by node index.
void BuildNode(const ModelData& model, int index, Transform& parent, std::vector<Transform*>& made)
{
    const ModelData::Node& node = model.nodes[std::size_t(index)];
    SceneObject* object = SceneObject::Create(node.name.empty() ? "Node" : node.name);
    Transform* transform = object->GetTransform();
    transform->SetParent(&parent, false);
    // The node's values are relative to its parent, so they are set as local ones once the parent
    // is in place.
    transform->SetLocalPosition(node.position);
    transform->SetLocalRotation(node.rotation);
    transform->SetLocalScale(node.scale);
    // Noted before going down to the children: the check below then stops a node that lists itself
    // or an ancestor from recursing forever, and a node listed twice from being made twice.
    made[std::size_t(index)] = transform;
    for (const int child : node.children)
        if (child >= 0 && child < int(model.nodes.size()) && !made[std::size_t(child)])
            BuildNode(model, child, *transform, made);
}

// Once every node is made, so that a skin finds its joints wherever they are in the tree.
void AddRenderer(const ModelData& model, const ModelData::Node& node, Transform& transform,
                 const std::vector<Transform*>& made)
{
    if (node.mesh < 0 || node.mesh >= int(model.meshes.size())) return;
    const ModelData::MeshEntry& entry = model.meshes[std::size_t(node.mesh)];
    std::vector<std::shared_ptr<Material>> materials;
    // Entry i belongs to submesh i, so a missing material gets a plain one of its own instead of
    // being left out, which would shift those after it.
    for (const int material : entry.materials)
        materials.push_back(material >= 0 && material < int(model.materials.size())
                                ? model.materials[std::size_t(material)]
                                : std::make_shared<Material>("Standard"));
    SceneObject& object = *transform.GetSceneObject();
    // Skinning needs both a valid skin on the node and weights in the mesh; with only one of them
    // the mesh is drawn rigidly at the node.
    if (node.skin >= 0 && node.skin < int(model.skins.size()) && !entry.mesh->GetBoneWeights().empty()) {
        auto* renderer = object.AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = entry.mesh;
        renderer->sharedMaterials = std::move(materials);
        // The vertices' bone indices count along the skin's joint list, so the bones keep its
        // order. A joint that is out of range or was not built becomes a null entry instead of
        // shifting the rest.
        for (const int joint : model.skins[std::size_t(node.skin)].joints)
            renderer->bones.emplace_back(joint >= 0 && joint < int(made.size()) ? made[std::size_t(joint)] : nullptr);
        return;
    }
    object.AddComponent<MeshFilter>()->sharedMesh = entry.mesh;
    object.AddComponent<MeshRenderer>()->sharedMaterials = std::move(materials);
}
}  // namespace

std::optional<ModelData> ModelLoader::Load(const std::filesystem::path& path)
{
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    // The extension alone picks the parser: .glb is read as binary, anything else as JSON text.
    const bool binary = path.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path.string())
                           : loader.LoadASCIIFromFile(&model, &error, &warning, path.string());
    if (!ok) {
        Log::Error("The model " + path.string() + " does not load (" + error + "); nothing is made.");
        return std::nullopt;
    }
    ModelData data;
    for (const tinygltf::Material& material : model.materials)
        data.materials.push_back(ToMaterial(model, material));
    for (const tinygltf::Mesh& mesh : model.meshes)
        data.meshes.push_back(ToMesh(model, mesh));
    for (const tinygltf::Node& node : model.nodes)
        data.nodes.push_back(ToNode(node));
    // Meshes, nodes and skins all have to be converted before the loop below, which joins them by
    // index.
    for (const tinygltf::Skin& skin : model.skins)
        data.skins.push_back(ToSkin(model, skin));
    // The skin's inverse bind matrices are the bind poses of the mesh it moves (the first skin to use it).
    for (const ModelData::Node& node : data.nodes)
        if (node.skin >= 0 && node.skin < int(data.skins.size()) && node.mesh >= 0 &&
            node.mesh < int(data.meshes.size()) && data.meshes[std::size_t(node.mesh)].mesh->GetBindposes().empty())
            data.meshes[std::size_t(node.mesh)].mesh->SetBindposes(data.skins[std::size_t(node.skin)].bindposes);
    // Takes the file's default scene, or the first if none is named. A file without scenes lists
    // every node as a root, children included.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < int(model.scenes.size())) {
        data.roots = model.scenes[std::size_t(scene)].nodes;
    } else {
        for (int i = 0; i < int(data.nodes.size()); ++i)
            data.roots.push_back(i);
    }
    return data;
}

// Makes a root object with the given name and hangs the model's root nodes below it, so the root
// exists even when the model has no nodes. The caller gets a plain pointer to it.
SceneObject* ModelLoader::Instantiate(const ModelData& model, std::string name, Transform* parent)
{
    SceneObject* root = SceneObject::Create(std::move(name));
    if (parent) root->GetTransform()->SetParent(parent, false);
    // One slot per node, null until its object is made. Nodes outside the chosen scene stay null
    // and get no renderer.
    std::vector<Transform*> made(model.nodes.size(), nullptr);
    for (const int node : model.roots)
        if (node >= 0 && node < int(model.nodes.size()) && !made[std::size_t(node)])
            BuildNode(model, node, *root->GetTransform(), made);
    // A second pass, because a skin may name joints in a branch that is built after the skinned
    // node.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i]) AddRenderer(model, model.nodes[i], *made[i], made);
    return root;
}

}  // namespace engine
