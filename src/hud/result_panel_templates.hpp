#pragma once
// The templates of the level's panels ("panel/" + key name): GameTargetPanel,
// LeftTipPanel, ChargePropPanel, NoBulletPanel, FailedPanel and SuccessPanel,
// each a full-screen layer with its component on the root and the fields the
// component names (btn_ok, btn_close, btn_back, CloseBtn, trans_root, …).
// RegisterAll also lets the level controller open the goal panel and the
// shooter its two panels.
class ResultPanelTemplates {
public:
    static void RegisterAll();
};
