#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Material;
class Mesh;
class SceneObject;
class Transform;

/// A model read from a glTF file (.gltf or .glb): meshes (one per glTF mesh, its primitives as submeshes), lit
/// materials with their base colour and texture, and the node tree. Positions, normals and rotations are mirrored
/// from glTF's right-handed space into the game's left-handed one (z negated), and UVs flipped to start at the
/// bottom, so that a model faces and winds as it did in the tool it came from. A skinned mesh (joints and weights,
/// with its skin's inverse bind matrices as the mesh's bind poses) is drawn by a SkinnedMeshRenderer on the
/// skin's joint nodes, so it bends when they move.
struct ModelData
{
    struct MeshEntry
    {
        std::shared_ptr<Mesh> mesh;
        std::vector<int> materials;  // per submesh, into materials; -1 for the default
    };
    struct Node
    {
        std::string name;
        Vector3 position;
        Quaternion rotation = Quaternion::Identity();
        Vector3 scale = Vector3::One();
        int mesh = -1;
        int skin = -1;
        std::vector<int> children;
    };
    struct Skin
    {
        std::vector<int> joints;  // node indices, one per bone
        std::vector<Matrix4x4> bindposes;
    };

    std::vector<MeshEntry> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Node> nodes;
    std::vector<Skin> skins;
    std::vector<int> roots;
};

class ModelLoader
{
public:
    /// None, with an error line naming the file, when it does not load.
    static std::optional<ModelData> Load(const std::filesystem::path& path);
    /// Builds the node tree under a new object named `name` with MeshFilters and MeshRenderers (skinned nodes:
    /// SkinnedMeshRenderers whose bones are the built joint nodes; a joint outside the tree is none).
    static SceneObject* Instantiate(const ModelData& model, std::string name, Transform* parent = nullptr);
};

}  // namespace engine
