#pragma once
// The catalogue of every sound of the game, loaded once from the data asset
// "audio/Audio Center" (a list of clip names and their files) and kept for the
// life of the process. A clip the asset lacks, or whose file is missing, is
// logged and stays null (playing null plays nothing); an entry of the asset
// that does not name its clip and file as texts is skipped and logged, and
// the rest of the catalogue is used. Each problem is logged once, at load.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"

class AudioCenter {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    static constexpr const char* path = "audio/Audio Center";

    static AudioCenter* self();
    static void Reload();  // drops the loaded catalogue (tests, asset changes)

    Clip ac_关卡背景音乐;
    Clip ac_场景背景音乐;
    Clip ac_彩带球变化;
    Clip ac_宠物能量满值;
    Clip ac_宠物音效;
    Clip ac_大喝彩;
    Clip ac_大炸弹爆炸1;
    Clip ac_大炸弹爆炸2;
    Clip ac_倒计时;
    Clip ac_道具获得;
    Clip ac_点击按钮;
    Clip ac_恶魔球吃球;
    Clip ac_发射器切换;
    Clip ac_发射音效2;
    Clip ac_获得星星1;
    Clip ac_获得星星2;
    Clip ac_获得星星3;
    Clip ac_获得钻石;
    Clip ac_目标获得;
    Clip ac_气泡球破碎;
    Clip ac_球体破碎;
    Clip ac_多球体破碎;
    Clip ac_球体撞击;
    Clip ac_忍者镖;
    Clip ac_闪电球爆炸;
    Clip ac_胜利烟花_1;
    Clip ac_胜利烟花_2;
    Clip ac_胜利烟花_3;
    Clip ac_石头球破碎;
    Clip ac_问号球;
    Clip ac_小炸弹爆炸;
    Clip ac_游戏胜利;
    Clip ac_游戏失败;
    Clip ac_连击;      // combo: the combo badge pops
    Clip ac_最后几球;  // last balls: the shots-left warning starts
    Clip ac_关卡介绍;  // level intro: the stage's intro card comes in

    // The field of that name, or null.
    Clip Find(std::string_view name) const;
    static const std::vector<std::pair<std::string_view, Clip AudioCenter::*>>& Fields();

private:
    static std::unique_ptr<AudioCenter> _self;
    void Load();
};
