#pragma once
// Registers the meta-game's object templates with engine::Resources: the two
// transition screens ("panel/PaddingCanvas", "panel/PaddingCanvas2"), the
// meta panels ("panel/" + PanelKey name, "panel/TipPanel", "panel/RatePanel"),
// the map's cloud ("panel/Cloud"); and routes GlobalData's scene changes
// through the transition screens. Idempotent.
struct MetaTemplates {
    static void RegisterAll();
};
