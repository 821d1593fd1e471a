/*
 * Keeps a scene's root objects in a vector of unique_ptr, which owns them and whose order is the
 * root index. AdoptRoot appends, ReleaseRoot hands ownership back, and SetRootIndex is a release
 * followed by an insert. Clear empties the list through the current Runtime if there is one. The
 * SceneManager functions forward to that Runtime and need it to exist.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <iterator>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

Scene::~Scene() { Clear(); }

void Scene::Clear() {
    // Last root first, like the teardown of a stack of objects; each root's
    // subtree goes children first.
    while (!roots_.empty()) {
        GameObject* go = roots_.back().get();
        // The loop advances only because destroying the root also takes it out of roots_.
        if (Runtime::HasCurrent()) Runtime::Current().DestroyImmediate(go);
        else roots_.pop_back();
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    roots_.push_back(std::move(go));
    raw->SetSceneRecursive(this);
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* go) {
    // From the back: Clear releases the last root first, so unloading stays linear.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(), [go](auto& p) { return p.get() == go; });
    if (it == roots_.rend()) return nullptr;
    auto out = std::move(*it);
    // A reverse iterator's base() is one element further on, so the base of the next one is the
    // slot it points at.
    roots_.erase(std::next(it).base());
    return out;
}

int Scene::RootIndex(const GameObject* go) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == go) return static_cast<int>(i);
    return -1;
}

void Scene::SetRootIndex(GameObject* go, int index) {
    auto self = ReleaseRoot(go);
    if (!self) return;
    // The list is already one shorter here: with three roots at first, index 9 is clamped to 2 and
    // the object goes last.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(roots_.size())));
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }
void SceneManager::LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
void SceneManager::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    Runtime::Current().RegisterScene(name, std::move(builder));
}

}  // namespace engine
