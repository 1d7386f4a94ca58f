#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

/// A loaded scene. Objects belong to the scene of their root; the surviving objects live in "DontDestroyOnLoad".
class Scene
{
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    const std::string& GetName() const { return name; }
    int GetBuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }
    std::vector<SceneObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    std::string name;
    int buildIndex;
    bool loaded = true;
};

/// Builds a scene's objects (with SceneObject::Create and Instantiate) when it loads.
using SceneBuilder = std::function<void(Scene& scene)>;

/// The scenes of the build, registered once per process by the content layer, by name and build index.
class SceneRegistry
{
public:
    struct Entry
    {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    /// Replaces an entry of the same name or index.
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static const Entry* FindByName(std::string_view name);
    static const Entry* FindByIndex(int buildIndex);
    static int SceneCount();
    static void Clear();
};

/// A background scene load. `progress` climbs to 0.9 and holds there while `allowSceneActivation` is false; the
/// scene is activated at the end of a frame, after which `progress` is 1 and `isDone` is true.
class AsyncOperation
{
public:
    float GetProgress() const { return progress; }
    bool IsDone() const { return done; }
    bool allowSceneActivation = true;
    /// Called once, right after the scene has been activated.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    float progress = 0.0f;
    bool done = false;
    bool loadedThisFrame = false;
    const SceneRegistry::Entry* entry = nullptr;
};

/// Loads and replaces scenes of one engine. Loads take effect at the end of the frame: every object not marked to
/// survive is destroyed (OnDisable, OnDestroy), then the new scene is built and its objects wake.
class SceneManager
{
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& GetActiveScene() { return *active; }
    Scene& GetDontDestroyOnLoadScene() { return *surviving; }
    bool IsLoadPending() const { return !pending.empty(); }

    /// Called after each scene has been built and woken.
    void AddSceneLoadedListener(std::function<void(Scene&)> listener);

    /// Engine side: run at the end of every frame.
    void ProcessPendingLoads();

private:
    void Activate(const SceneRegistry::Entry& entry);
    void Enqueue(const SceneRegistry::Entry* entry, std::shared_ptr<AsyncOperation> operation, std::string_view what);

    Engine& engine;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> surviving;
    std::vector<std::unique_ptr<Scene>> unloaded;  // kept so stale Scene pointers stay readable
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    std::vector<std::function<void(Scene&)>> loadedListeners;
};

}  // namespace engine
