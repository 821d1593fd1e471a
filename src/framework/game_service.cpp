/*
 * Sets the run-time record's start state after the base setup, and drops the shared instance for
 * tests.
 */
#include "src/framework/game_service.hpp"

void GameService::InitData() {
    ZelInstance<GameService>::InitData();
    IsFirstOpenMap = true;
}

void GameService::ResetForTests() { m_instance.reset(); }
