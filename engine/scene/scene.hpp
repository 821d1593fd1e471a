#pragma once
// A loaded scene: the owner of its root objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;
    // Ownership plumbing for GameObject, Transform and Runtime.
    void AdoptRoot(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* go);
    int RootIndex(const GameObject* go) const;
    void SetRootIndex(GameObject* go, int index);
    // Destroys every root at once, with the lifecycle calls (scene unload, shutdown).
    void Clear();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Static facade over the current Runtime's scenes.
struct SceneManager {
    static Scene& GetActiveScene();
    static void LoadScene(const std::string& name);
    static void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
};

}  // namespace engine
