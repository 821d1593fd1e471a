#pragma once
// Saves everything persistent when the application goes to the background
// (not when it comes back): every Data record into the preferences store, in
// registration order, then the settings store to its file.
#include "engine/core/component.hpp"

class GamePlayerData : public engine::Behaviour {
public:
    void OnApplicationPause(bool paused) override;
    static void SaveAll();
};
