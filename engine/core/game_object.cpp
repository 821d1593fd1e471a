/*
 * Builds and searches the tree of game objects. A parent's transform owns its children through
 * unique_ptr and a scene owns the roots, so moving an object means detaching that pointer and
 * handing it to the new owner. Changes to activation, components or hierarchy are reported to the
 * Runtime after the tree is updated. Searches cover the active scene first, then the persistent
 * one.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/app/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children go first, then components (their lifecycle calls already ran).
    transform_.children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    // Ownership moves to the parent or scene below, so the raw pointer is taken first.
    GameObject* raw = go.get();
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(std::move(go));
        raw->SetSceneRecursive(parent->gameObject()->scene());
    } else {
        Runtime::Current().activeScene().AdoptRoot(std::move(go));
    }
    // Comes last so that the Runtime sees the object already placed in the tree.
    Runtime::Current().OnObjectCreated(raw);
    return raw;
}

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

bool GameObject::IsDying() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Current().RefreshActivation(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    // The back pointer must be set before the Runtime is told, since Component's accessors go
    // through it.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    Runtime::Current().OnComponentAdded(raw);
}

// Takes the owning pointer out of the parent's list, or out of the scene for a root. The caller
// then holds the object and destroys it by dropping the result; null means the owner did not have
// it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (Transform* p = transform_.parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& q) { return q.get() == this; });
        if (it == sib.end()) return nullptr;
        auto self = std::move(*it);
        sib.erase(it);
        transform_.parent_ = nullptr;
        return self;
    }
    return scene_ ? scene_->ReleaseRoot(this) : nullptr;
}

// Descendants store their own scene pointer, so the whole subtree is updated.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : transform_.children_) c->SetSceneRecursive(scene);
}

void GameObject::OnHierarchyChanged() { Runtime::Current().RefreshActivation(this); }

namespace {
// The first segment must equal the root's name and the rest goes to Transform::Find: for "A/B/C"
// the root is A and "B/C" is looked up below it.
GameObject* FindPathFrom(GameObject* root, std::string_view path) {
    size_t slash = path.find('/');
    if (root->name != path.substr(0, slash)) return nullptr;
    if (slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}
// Depth first, parent before children. An inactive object hides its whole subtree, so checking
// activeSelf at each level from the root is enough.
GameObject* FindByName(GameObject* go, std::string_view name) {
    if (!go->activeSelf()) return nullptr;
    if (go->name == name) return go;
    for (int i = 0; i < go->transform().childCount(); ++i)
        if (auto* f = FindByName(go->transform().GetChild(i)->gameObject(), name)) return f;
    return nullptr;
}
template <typename Fn>
void ForEachActive(GameObject* go, Fn& fn) {
    if (!go->activeSelf()) return;
    fn(go);
    for (int i = 0; i < go->transform().childCount(); ++i) ForEachActive(go->transform().GetChild(i)->gameObject(), fn);
}
std::vector<Scene*> LoadedScenes() {
    auto& rt = Runtime::Current();
    return {&rt.activeScene(), &rt.persistentScene()};
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // Decided before the leading slash is stripped, so "/A" matches only a root named A, while "A"
    // is searched for at any depth.
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    if (!nameOrPath.empty() && nameOrPath[0] == '/') nameOrPath.remove_prefix(1);
    for (Scene* s : LoadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            GameObject* found = isPath ? FindPathFrom(root, nameOrPath) : FindByName(root, nameOrPath);
            // FindPathFrom does not check activation, so a path can lead to an inactive object;
            // the search then goes on with the next root.
            if (found && found->activeInHierarchy()) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// Results follow scene order, then hierarchy order, which fixes the object FindWithTag returns.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    auto fn = [&](GameObject* go) {
        if (go->tag == tag) out.push_back(go);
    };
    for (Scene* s : LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) ForEachActive(root, fn);
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Only roots are owned by a scene, so the whole tree containing go is moved, not just go.
    GameObject* root = go->transform().root()->gameObject();
    Scene& persistent = Runtime::Current().persistentScene();
    // Already persistent, so a repeated call leaves the tree where it is.
    if (root->scene_ == &persistent) return;
    auto self = root->DetachFromOwner();
    if (self) persistent.AdoptRoot(std::move(self));
}

}  // namespace engine
