#pragma once
// The effect catalogue's routines: pooled effect objects by template name,
// the break effect of every tile kind, the landing wobble of a shot ball,
// the reveal of a question mark and the cheer after a shot.
//
// Templates are named as EffTemplates names them ("eff_18", "eff_posui_3");
// an unknown name shows nothing (its error is logged once per call). Pooled
// objects survive scene loads; the pools hold handles, so objects that are
// gone (a runtime torn down in tests) are simply dropped.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tilemap/tilemap.hpp"

class EffCenter {
public:
    using Pool = std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>>;
    static Pool poolDic;  // idle objects by template name
    static Pool useDic;   // objects handed out, by template name

    // An idle object of the template (or a new one), at the parent's world
    // position when a parent is given, active and surviving scene loads. Null
    // for an unknown template.
    static engine::GameObject* SpawnEffObj(std::string_view eff_go, engine::GameObject* parent = nullptr);
    static engine::GameObject* SpawnEffObj(std::string_view eff_go, engine::Vec3 localposition,
                                           engine::GameObject* parent = nullptr);
    // Back to the pool of `key` (nothing when null or already idle).
    static void DeSpawnEffObj(engine::GameObject* obj, std::string_view key);
    static void PerloadEffObj(std::string_view eff_go, int num);
    // 20 sparkles, 10 question-mark breaks, 10 spawn effects, 20 rainbow effects.
    static void PerloadEffObj();
    static void DeSpawnAllUseObj();

    // One pooled effect at a world position for `time` seconds.
    static engine::Routine ScroeEff(std::string eff_go, engine::Vec3 wpos, float time = 0.5f);
    // The break of an erased tile.
    static engine::Routine EarseScroeEffWithID(int id, engine::Vec3 wpos);
    // Where a falling ball lands.
    static engine::Routine FallScroeEffWithID(int id, engine::Vec3 wpos);
    // On the object in a board cell, after the end of the frame: -1 the
    // landing wobble of an attached ball, 15 a revealed question mark.
    static engine::Routine OnlyShowEff(int id, engine::Vec3Int pos, engine::Ref<engine::Tilemap> map);
    // After each resolved shot: HECAI, then 0.5 s later by `count` (the
    // tiles the shot erased or dropped) the big cheer (20 or more) or the
    // small one (10 to 19).
    static engine::Routine Show喝彩(int count);
    // A pooled effect at the parent's position plus `localposition` for
    // `time` seconds; then `callback`.
    static engine::Routine EffCallBack(std::string eff_go, engine::Ref<engine::GameObject> parent,
                                       engine::Vec3 localposition, std::function<void()> callback = {},
                                       float time = 0.5f);
};
