/*
 * Keeps the registry of open panels and carries a request through to a live instance. The static
 * calls work through self and do nothing without a manager. Show starts IenumShow, which fills
 * dic; Hide takes entries out, Get drops those whose object has died, and the scene listener set
 * up in Awake clears the rest.
 */
#include "src/meta/ui_manager.hpp"

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/resources/resources.hpp"
#include "src/meta/i_panel.hpp"

UIManager* UIManager::self = nullptr;

std::string UIManager::TemplatePath(PanelKey panel) {
    return std::string(root_path) + std::string(PanelKeyName(panel));
}

IPanel* UIManager::FindPanel(engine::GameObject* go) {
    if (!go) return nullptr;
    // The cast crosses from the component to IPanel, a separate base class. Components already
    // marked for destruction are skipped.
    for (auto& c : go->components())
        if (auto* p = dynamic_cast<IPanel*>(c.get()); p && !c->IsDestroyRequested()) return p;
    return nullptr;
}

engine::GameObject* UIManager::Get(PanelKey panel) {
    if (!self) return nullptr;
    auto it = self->dic.find(panel);
    if (it == self->dic.end()) return nullptr;
    engine::GameObject* go = it->second.Get();
    // Erasing the dead entry here also lets a later Show open the panel again.
    if (!go || go->IsDying()) {
        self->dic.erase(it);
        return nullptr;
    }
    return go;
}

void UIManager::Show(PanelKey panel, std::any obj) {
    if (!self || IsOpen(panel)) return;
    self->StartCoroutine(self->IenumShow(panel, std::move(obj)));
}

void UIManager::Hide(PanelKey panel) {
    if (!self) return;
    auto it = self->dic.find(panel);
    if (it == self->dic.end()) return;
    engine::GameObject* go = it->second.Get();
    // Erased before the null check, so a stale entry goes too, without a trace line.
    self->dic.erase(it);
    if (!go) return;
    engine::Trace::Write("panel", {{"op", "hide"}, {"panel", std::string(PanelKeyName(panel))}});
    engine::Object::Destroy(go);
}

// The parameters are taken by value because they must outlive the caller across the wait.
engine::Routine UIManager::IenumShow(PanelKey panel, std::any obj) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    std::string path = TemplatePath(panel);
    if (!canvas || !engine::Resources::HasPrefab(path)) co_return;
    // Held as a Ref because the instance may be destroyed before the frame ends.
    engine::Ref<engine::GameObject> instance(engine::Resources::Instantiate(path, &canvas->transform()));
    if (!instance) co_return;
    co_await engine::EndOfFrame{};
    engine::GameObject* go = instance.Get();
    if (!go || go->IsDying()) co_return;
    IPanel* p = FindPanel(go);
    if (!p) {
        engine::Log::Error("UIManager: template " + path + " has no panel component");
        engine::Object::Destroy(go);
        co_return;
    }
    engine::Trace::Write("panel", {{"op", "show"}, {"panel", std::string(PanelKeyName(panel))}});
    // Runs before registration, so a Hide called from inside it can't find this instance.
    p->Show(obj);
    dic[panel] = instance;
}

UIManager* UIManager::Create() {
    auto* go = engine::GameObject::Create("UIManager");
    auto* m = go->AddComponent<UIManager>();
    engine::GameObject::DontDestroyOnLoad(go);
    return m;
}

void UIManager::Awake() {
    self = this;
    sceneToken_ = engine::Runtime::Current().AddSceneLoadedListener([this](engine::Scene&) { dic.clear(); });
}

void UIManager::OnDestroy() {
    // The listener captures this, so it must be removed before the manager goes; at shutdown the
    // runtime may already be gone.
    if (sceneToken_ && engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveSceneLoadedListener(sceneToken_);
    sceneToken_ = 0;
    // A newer manager may have taken over self, and must keep it.
    if (self == this) self = nullptr;
}
