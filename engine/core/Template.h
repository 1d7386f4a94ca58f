#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

/// A registered object template (a prefab): a builder that fills a fresh root object with children, components and
/// their designer values. Registered by resource path, e.g. "Prefabs/UI/Panel/UIMainPanel".
class Template
{
public:
    using Builder = std::function<void(SceneObject& root)>;
    Template(std::string path, Builder builder);

    const std::string& GetPath() const { return path; }
    /// The last element of the path; a copy is named after it with "(Clone)".
    const std::string& GetName() const { return name; }
    const Builder& GetBuilder() const { return builder; }
    /// The template as built, inactive and never woken, to read its designer values without making a copy. Built
    /// on first use and kept across scene loads; do not change it or activate it.
    const SceneObject* GetPrototype() const;

private:
    std::string path;
    std::string name;
    Builder builder;
    mutable Ref<SceneObject> prototype;
};

class TemplateRegistry
{
public:
    /// Replaces a template of the same path.
    static void Register(std::string path, Template::Builder builder);
    /// A family of templates under one folder, one per name known to the content (a preview per gun of a table):
    /// `maker` gives the builder of "<prefix><name>", or an empty builder when there is no such template. A builder
    /// made is kept like a registered one; a path registered on its own wins over the family.
    using FamilyMaker = std::function<Template::Builder(std::string_view name)>;
    static void RegisterFamily(std::string prefix, FamilyMaker maker);
    /// None when no template has that path.
    static const Template* Find(std::string_view path);
    /// The paths of the templates known so far, in order: every one registered on its own, and the members of a
    /// family that have been looked up.
    static std::vector<std::string> Paths();
    static void Clear();
};

/// A copy of `original` under `parent` (its local pose as the template set it). Awake and OnEnable of every component
/// run during the call; Start waits for the component's first frame. Inside another template's builder the copy is
/// built along with it and keeps its plain name.
SceneObject* Instantiate(const Template& original, Transform* parent = nullptr);
/// A copy placed at a world pose.
SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// By resource path; none (with an error line) when no template has that path.
SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr);

}  // namespace engine

// Live objects are copied through the same Instantiate.
#include "engine/core/LiveCopy.h"
