#pragma once
// What the back key (Esc on a desktop) does in a scene, as it would on a
// phone: it closes what is open on top — a dialog (through its own close
// button) or the settings menu — and otherwise opens the scene's own dialog:
// the quit question on the loading screen and the map, the exit dialog
// (leaving costs a heart) in a level. During a scene transition it does
// nothing. The behaviour claims every press while its object is enabled.
#include "engine/core/component.hpp"

class BackKeyMenu : public engine::Behaviour {
public:
    enum class Mode { Quit, Exit };
    Mode mode = Mode::Quit;

    void OnEnable() override;
    void OnDisable() override;
    // What one press does (the handler); always true: the press is taken.
    bool OnBack();

private:
    int token_ = 0;
};
