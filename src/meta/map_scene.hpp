#pragma once
// "1.main", the map scene, top to bottom:
//   AudioManager
//   Canvas
//     MapPanel                      MapPanel
//       scorll                      the map's scroll view
//         content                   pinned to the view's lower edge
//           item_1 … item_5         LevelItem: bg (the level picture), 15 road stops
//                                   sub_1 … sub_15, cloud_trans; item_1 also the
//                                   magic circle l_fazhen and the pet go_peat
//           trans_bottom
//         obj_rwbz                  frontier marker with Zhuang, Hand, MapGuideHand
//       StartBtn, TestNode (TestBtn1, TestBtn2), obj_mask
//     MainPanel                     MainPanel
//       root/header                 trans_header (the safe area): Banner, LevelName,
//                                   cat (Cat, txt_heart_num, txt_heart_time, brn_ad_heart),
//                                   gm_Level (the test actions)
//     SettingPanel                  the settings menu (language, switches, quit)
//   (Canvas carries BackKeyMenu: Esc closes the top dialog or asks to quit)
// Also the templates it instantiates: "map/SubLevelItem" and "panel/Cloud".
namespace engine {
class Scene;
}

struct MapScene {
    static constexpr const char* kName = "1.main";
    static void Build(engine::Scene& scene);
    static void RegisterTemplates();
};
