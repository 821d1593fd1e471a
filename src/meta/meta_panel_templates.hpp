#pragma once
// Builders of the meta-game's panel templates, registered by MetaTemplates:
//   panel/SurePanel  panel/AddHeartPanel  panel/ExitPanel  panel/NoNetPanel
//   panel/MsgPanel   panel/TipPanel       panel/RatePanel  panel/XSYD_1_Panel
//   panel/LanguagePanel                   panel/LanguageItem
//   panel/IntroCardPanel (intro_card_template.cpp)
// Each is a list of the panel's objects, named after the panel's fields.
struct MetaPanelTemplates {
    static void RegisterAll();
};
