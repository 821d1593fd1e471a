#include "src/meta/store_notice.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/storage/store_file.hpp"
#include "src/meta/ui_manager.hpp"

StoreNotice* StoreNotice::Create() {
    auto* go = engine::GameObject::Create("StoreNotice");
    auto* n = go->AddComponent<StoreNotice>();
    engine::GameObject::DontDestroyOnLoad(go);
    return n;
}

void StoreNotice::Update() {
    if (engine::StoreFile::TakeUnreadableNotice()) pending_ = true;
    // Another toast open would drop this one; a screen without a canvas has no room for it.
    if (!pending_ || UIManager::IsOpen(PanelKey::MsgPanel) || !engine::GameObject::Find("Canvas")) return;
    pending_ = false;
    UIManager::Show(PanelKey::MsgPanel, std::string(kTerm));
}
