/*
 * Does one full save of records and settings; being static, it can also be called without a pause
 * event.
 */
#include "src/framework/game_player_data.hpp"

#include "src/framework/data_manager.hpp"
#include "src/framework/framework_component.hpp"
#include "src/framework/setting_component.hpp"

void GamePlayerData::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void GamePlayerData::SaveAll() {
    DataManager::Instance()->SaveAll();
    // With no settings component registered, only the records are saved.
    if (SettingComponent* store = FrameworkComponents::Get<SettingComponent>()) store->Save();
}
