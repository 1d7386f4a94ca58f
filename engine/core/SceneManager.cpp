/*
 * Replaces an engine's active scene with one made by a registered builder. A load request looks up
 * its registry entry at once and joins a queue; ProcessPendingLoads handles the front request, and
 * Activate destroys the old roots, builds the new scene and tells subsystems and listeners. The
 * registry is shared by the whole process, while the queue and both scenes belong to one manager.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<SceneRegistry::Entry>& Entries()
{
    static std::vector<SceneRegistry::Entry> entries;
    return entries;
}
}  // namespace

std::vector<SceneObject*> Scene::GetRootGameObjects() const
{
    std::vector<SceneObject*> roots;
    Engine::Current().VisitObjects([&](SceneObject& object) {
        if (object.GetScene() == this && !object.GetTransform()->GetParent()) roots.push_back(&object);
        return true;
    });
    return roots;
}

void SceneRegistry::Register(std::string name, int buildIndex, SceneBuilder builder)
{
    auto& entries = Entries();
    // Up to two entries can go: with A at 0 and B at 1, registering A at 1 removes both. This runs
    // before the push, which moves the name compared here.
    std::erase_if(entries, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
    entries.push_back({std::move(name), buildIndex, std::move(builder)});
}

// The pointer leads into the vector's storage and holds only until the next Register or Clear.
const SceneRegistry::Entry* SceneRegistry::FindByName(std::string_view name)
{
    for (const Entry& entry : Entries())
        if (entry.name == name) return &entry;
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::FindByIndex(int buildIndex)
{
    for (const Entry& entry : Entries())
        if (entry.buildIndex == buildIndex) return &entry;
    return nullptr;
}

int SceneRegistry::SceneCount() { return int(Entries().size()); }

void SceneRegistry::Clear() { Entries().clear(); }

SceneManager::SceneManager(Engine& owner)
    : engine(owner), active(std::make_unique<Scene>("Untitled", -1)),
      surviving(std::make_unique<Scene>("DontDestroyOnLoad", -1))
{}

SceneManager::~SceneManager() = default;

void SceneManager::Enqueue(const SceneRegistry::Entry* entry, std::shared_ptr<AsyncOperation> operation,
                           std::string_view what)
{
    if (!entry) {
        Log::Error("Scene '" + std::string(what) +
                   "' couldn't be loaded because it has not been added to the build; nothing is loaded.");
        return;
    }
    operation->entry = entry;
    operation->loadedThisFrame = true;
    pending.push_back(std::move(operation));
}

void SceneManager::LoadScene(std::string_view name)
{
    Enqueue(SceneRegistry::FindByName(name), std::make_shared<AsyncOperation>(), name);
    if (!pending.empty()) pending.back()->progress = 0.9f;  // a plain load activates at this frame's end
}

void SceneManager::LoadScene(int buildIndex)
{
    Enqueue(SceneRegistry::FindByIndex(buildIndex), std::make_shared<AsyncOperation>(),
            "#" + std::to_string(buildIndex));
    if (!pending.empty()) pending.back()->progress = 0.9f;
}

// An unknown name still yields an operation, but one outside the queue: its progress stays 0 and
// completed is not called.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    auto operation = std::make_shared<AsyncOperation>();
    Enqueue(SceneRegistry::FindByName(name), operation, name);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    auto operation = std::make_shared<AsyncOperation>();
    Enqueue(SceneRegistry::FindByIndex(buildIndex), operation, "#" + std::to_string(buildIndex));
    return operation;
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener)
{
    loadedListeners.push_back(std::move(listener));
}

void SceneManager::ProcessPendingLoads()
{
    // One activation per frame, in request order; a load requested by a woken object waits for the next frame.
    if (pending.empty()) return;
    std::shared_ptr<AsyncOperation> operation = pending.front();
    // An async load needs at least two passes: the first lifts 0 to 0.9, a later one activates. A
    // plain load was queued at 0.9 and skips this step.
    if (operation->progress < 0.9f) {
        operation->progress = 0.9f;  // the (instant) background part is done
        operation->loadedThisFrame = false;
        return;
    }
    // A held request stays at the front, so those queued behind it wait as well.
    if (!operation->allowSceneActivation) return;
    // Removed first, so a load requested during Activate joins a queue without this one; the local
    // pointer keeps the operation alive.
    pending.erase(pending.begin());
    Activate(*operation->entry);
    operation->progress = 1.0f;
    operation->done = true;
    if (operation->completed) operation->completed(*operation);
}

void SceneManager::Activate(const SceneRegistry::Entry& entry)
{
    // Unload: every object of the active scene goes, children first.
    std::vector<Ref<SceneObject>> doomed;
    engine.VisitObjects([&](SceneObject& object) {
        if (object.GetScene() != surviving.get() && !object.GetTransform()->GetParent()) doomed.emplace_back(&object);
        return true;
    });
    // Destroying one root may end another in the list, which then yields null and is skipped.
    for (const Ref<SceneObject>& ref : doomed)
        if (SceneObject* object = ref.Get()) engine.DestroyObjectNow(*object);
    active->loaded = false;
    unloaded.push_back(std::move(active));

    active = std::make_unique<Scene>(entry.name, entry.buildIndex);
    Log::Info("Scene loaded: " + entry.name);
    engine.BeginBuild();
    try {
        entry.builder(*active);
    } catch (const std::exception& error) {
        Log::Error("Building scene '" + entry.name + "' failed: " + error.what());
    }
    // Reached after a caught failure too, so the build is closed and the scene stays active with
    // what its builder made until then.
    engine.EndBuild();
    engine.RunSubsystems("OnSceneLoaded", [this](Subsystem& s) { s.OnSceneLoaded(*active); });
    // A copy, since a listener may add another and reallocate the vector; the new one is first
    // called for the next scene.
    const auto listeners = loadedListeners;
    for (const auto& listener : listeners)
        listener(*active);
}

}  // namespace engine
