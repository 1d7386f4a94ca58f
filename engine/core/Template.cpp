/*
 * Keeps a process-wide table of builders by path and turns them into live objects. Find serves a
 * path from the table or asks the families for a builder, which it then stores; Instantiate and
 * GetPrototype both go through Build, which runs the builder between the engine's BeginBuild and
 * EndBuild. A Template pointer from Find holds until its path is registered again or the table is
 * cleared.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, Template, std::less<>>& Templates()
{
    static std::map<std::string, Template, std::less<>> templates;
    return templates;
}

std::map<std::string, TemplateRegistry::FamilyMaker, std::less<>>& Families()
{
    static std::map<std::string, TemplateRegistry::FamilyMaker, std::less<>> families;
    return families;
}

std::string LastElement(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Builds the copy with its lifecycle held back; it wakes when the outermost build ends.
SceneObject* Build(const Template& original, Transform* parent, const Vector3* position, const Quaternion* rotation)
{
    Engine& engine = Engine::Current();
    // Read before BeginBuild, which would make every copy look nested. UIMainPanel becomes
    // "UIMainPanel(Clone)" on its own and keeps its plain name inside a running build.
    const bool nested = engine.IsBuilding();
    engine.BeginBuild();
    SceneObject* root = nullptr;
    try {
        root = SceneObject::Create(nested ? original.GetName() : original.GetName() + "(Clone)");
        original.GetBuilder()(*root);
        // Parented before it is placed: with the local pose kept, a world x of 3 set first would
        // become 13 under a parent at x 10.
        if (parent) root->GetTransform()->SetParent(parent, false);
        if (position) root->GetTransform()->SetPosition(*position);
        if (rotation) root->GetTransform()->SetRotation(*rotation);
    } catch (const std::exception& error) {
        Log::Error("Building template '" + original.GetPath() + "' failed: " + error.what());
    }
    // Runs after a caught failure too. A builder that throws skips the parent and pose steps, and
    // the root is returned with what was made by then.
    engine.EndBuild();
    return root;
}
}  // namespace

// The name is cut from the member path, as templatePath is already moved from; path must stay
// declared before name for this.
Template::Template(std::string templatePath, Builder templateBuilder)
    : path(std::move(templatePath)), name(LastElement(path)), builder(std::move(templateBuilder))
{}

void TemplateRegistry::Register(std::string path, Template::Builder builder)
{
    auto& templates = Templates();
    // An emplace would keep an existing entry, so the old one goes first, and its cached prototype
    // reference with it.
    templates.erase(path);
    templates.emplace(path, Template(path, std::move(builder)));
}

void TemplateRegistry::RegisterFamily(std::string prefix, FamilyMaker maker)
{
    Families().insert_or_assign(std::move(prefix), std::move(maker));
}

const Template* TemplateRegistry::Find(std::string_view path)
{
    auto& templates = Templates();
    if (const auto found = templates.find(path); found != templates.end()) return &found->second;
    for (const auto& [prefix, maker] : Families()) {
        // With the prefix "Guns/", "Guns/Rifle" passes on the name "Rifle"; "Guns/" alone has no
        // name, and "Guns/A/B" is turned away by the slash test below.
        if (path.size() <= prefix.size() || !path.starts_with(prefix)) continue;
        const std::string_view name = path.substr(prefix.size());
        if (name.find('/') != std::string_view::npos) continue;
        Template::Builder builder = maker(name);
        if (!builder) continue;
        const std::string key(path);
        return &templates.emplace(key, Template(key, std::move(builder))).first->second;
    }
    return nullptr;
}

std::vector<std::string> TemplateRegistry::Paths()
{
    std::vector<std::string> paths;
    for (const auto& entry : Templates())
        paths.push_back(entry.first);
    return paths;
}

void TemplateRegistry::Clear()
{
    Templates().clear();
    Families().clear();
}

const SceneObject* Template::GetPrototype() const
{
    if (prototype) return prototype.Get();
    // One inactive holder keeps every prototype asleep and out of the scenes' way.
    static Ref<SceneObject> holder;
    if (!holder) {
        SceneObject* made = SceneObject::Create("Template Prototypes");
        // Switched off before any prototype is put under it, so that none of them becomes active
        // in the hierarchy.
        made->SetActive(false);
        DontDestroyOnLoad(made);
        holder = made;
    }
    prototype = Build(*this, holder->GetTransform(), nullptr, nullptr);
    return prototype.Get();
}

SceneObject* Instantiate(const Template& original, Transform* parent)
{
    return Build(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent)
{
    // The pointers lead to this call's own parameters, which outlive Build.
    return Build(original, parent, &position, &rotation);
}

SceneObject* Instantiate(std::string_view path, Transform* parent)
{
    const Template* original = TemplateRegistry::Find(path);
    if (!original) {
        Log::Error("No template at '" + std::string(path) + "'; nothing is made.");
        return nullptr;
    }
    return Instantiate(*original, parent);
}

}  // namespace engine
