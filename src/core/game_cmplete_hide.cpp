/*
 * Destroys its own game object when the level-completed camera event fires.
 */
#include "src/core/game_cmplete_hide.hpp"

#include "engine/core/game_object.hpp"

void GameCmpleteHide::Start() {
    AddEvent(EventKey::GameCompleted_UpCamera,
             std::function<void()>([this] { engine::Object::Destroy(gameObject()); }));
}
