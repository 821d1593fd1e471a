#pragma once
// Tells the player, once per run, that a store could not be read and so what
// this run changes in it is not saved (engine::StoreFile::TakeUnreadableNotice):
// the message toast (PanelKey::MsgPanel) on the first screen that can show
// one, in the player's language (the term kTerm).
#include "engine/core/component.hpp"

class StoreNotice : public engine::Behaviour {
public:
    static constexpr const char* kTerm = "SaveUnreadable";

    // A persistent object carrying the notice.
    static StoreNotice* Create();

    void Update() override;

private:
    bool pending_ = false;
};
