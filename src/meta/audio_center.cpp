/*
 * Builds the sound catalogue on first use and keeps it in one shared instance. Fields pairs each
 * catalogue name with the member that holds its clip, and both Load and Find work through that
 * table. Load first gathers the usable entries of the JSON asset into a map from name to file,
 * then walks the table and loads a clip for each name it finds there. Problems are logged and
 * leave clips null instead of stopping the game.
 */
#include "src/meta/audio_center.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/resources/resources.hpp"
#include "engine/storage/json_reader.hpp"
#include "src/framework/zel_debug.hpp"

std::unique_ptr<AudioCenter> AudioCenter::_self;

// A new sound needs both a member in the class and a row here: without the row, Load never fills
// the member and Find cannot see it. The text must match the name in the asset exactly.
const std::vector<std::pair<std::string_view, AudioCenter::Clip AudioCenter::*>>& AudioCenter::Fields() {
    static const std::vector<std::pair<std::string_view, Clip AudioCenter::*>> fields = {
        {"ac_关卡背景音乐", &AudioCenter::ac_关卡背景音乐},
        {"ac_场景背景音乐", &AudioCenter::ac_场景背景音乐},
        {"ac_彩带球变化", &AudioCenter::ac_彩带球变化},
        {"ac_宠物能量满值", &AudioCenter::ac_宠物能量满值},
        {"ac_宠物音效", &AudioCenter::ac_宠物音效},
        {"ac_大喝彩", &AudioCenter::ac_大喝彩},
        {"ac_大炸弹爆炸1", &AudioCenter::ac_大炸弹爆炸1},
        {"ac_大炸弹爆炸2", &AudioCenter::ac_大炸弹爆炸2},
        {"ac_倒计时", &AudioCenter::ac_倒计时},
        {"ac_道具获得", &AudioCenter::ac_道具获得},
        {"ac_点击按钮", &AudioCenter::ac_点击按钮},
        {"ac_恶魔球吃球", &AudioCenter::ac_恶魔球吃球},
        {"ac_发射器切换", &AudioCenter::ac_发射器切换},
        {"ac_发射音效2", &AudioCenter::ac_发射音效2},
        {"ac_获得星星1", &AudioCenter::ac_获得星星1},
        {"ac_获得星星2", &AudioCenter::ac_获得星星2},
        {"ac_获得星星3", &AudioCenter::ac_获得星星3},
        {"ac_获得钻石", &AudioCenter::ac_获得钻石},
        {"ac_目标获得", &AudioCenter::ac_目标获得},
        {"ac_气泡球破碎", &AudioCenter::ac_气泡球破碎},
        {"ac_球体破碎", &AudioCenter::ac_球体破碎},
        {"ac_多球体破碎", &AudioCenter::ac_多球体破碎},
        {"ac_球体撞击", &AudioCenter::ac_球体撞击},
        {"ac_忍者镖", &AudioCenter::ac_忍者镖},
        {"ac_闪电球爆炸", &AudioCenter::ac_闪电球爆炸},
        {"ac_胜利烟花_1", &AudioCenter::ac_胜利烟花_1},
        {"ac_胜利烟花_2", &AudioCenter::ac_胜利烟花_2},
        {"ac_胜利烟花_3", &AudioCenter::ac_胜利烟花_3},
        {"ac_石头球破碎", &AudioCenter::ac_石头球破碎},
        {"ac_问号球", &AudioCenter::ac_问号球},
        {"ac_小炸弹爆炸", &AudioCenter::ac_小炸弹爆炸},
        {"ac_游戏胜利", &AudioCenter::ac_游戏胜利},
        {"ac_游戏失败", &AudioCenter::ac_游戏失败},
        {"ac_连击", &AudioCenter::ac_连击},
        {"ac_最后几球", &AudioCenter::ac_最后几球},
        {"ac_关卡介绍", &AudioCenter::ac_关卡介绍},
    };
    return fields;
}

// The instance is kept even when Load fails, so a missing or broken asset is not read again on
// each call; only Reload makes the next call try afresh.
AudioCenter* AudioCenter::self() {
    if (!_self) {
        _self.reset(new AudioCenter());
        _self->Load();
    }
    return _self.get();
}

// Pointers obtained earlier from self() are invalid after this, so callers should fetch it anew.
// Clips held elsewhere live on through their shared pointers.
void AudioCenter::Reload() { _self.reset(); }

// Null can mean either an unknown name or a known one whose clip did not load.
AudioCenter::Clip AudioCenter::Find(std::string_view name) const {
    for (auto& [n, member] : Fields())
        if (n == name) return this->*member;
    return nullptr;
}

void AudioCenter::Load() {
    auto text = engine::Resources::LoadText(path, {".json"});
    if (!text) {
        ZelDebug::Error(std::string("The audio catalogue '") + path + "' is missing: the game plays no sound");
        return;
    }
    std::string error;
    std::optional<nlohmann::json> j = engine::JsonReader::Parse(*text, &error);
    // Points into j, which therefore has to stay alive and unchanged until the entries have been
    // read.
    const nlohmann::json* clips = nullptr;
    if (j && j->is_object())
        if (auto it = j->find("clips"); it != j->end() && it->is_array()) clips = &*it;
    if (!clips) {
        ZelDebug::Error(std::string("The audio catalogue '") + path + "' is not readable (" +
                        (j ? std::string("no \"clips\" list") : error) + "): the game plays no sound");
        return;
    }
    // Every entry that names a clip and its file; the others are skipped and
    // reported together, and the clips that could be read still play.
    std::map<std::string, std::string, std::less<>> files;
    std::vector<std::string> skipped;
    for (size_t i = 0; i < clips->size(); ++i) {
        const nlohmann::json& c = (*clips)[i];
        auto name = c.is_object() ? c.find("name") : c.end();
        auto file = c.is_object() ? c.find("file") : c.end();
        // The order of the tests matters: the iterators are dereferenced only once the entry is
        // known to be an object and the key to be present.
        if (!c.is_object() || name == c.end() || !name->is_string() || file == c.end() || !file->is_string()) {
            // The replace handler keeps dump from throwing on invalid UTF-8, so a damaged entry
            // can still be reported.
            skipped.push_back(
                fmt::format("clips[{}] {}", i, c.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
            continue;
        }
        files[name->get<std::string>()] = file->get<std::string>();  // a later entry of a name wins
    }
    if (!skipped.empty())
        ZelDebug::Error(fmt::format("The audio catalogue '{}' has entries without a text name and file, skipped: {}",
                                    path, fmt::join(skipped, "; ")));
    // The table drives this loop, so asset entries whose name has no row are ignored without a
    // message.
    for (auto& [name, member] : Fields()) {
        auto it = files.find(name);
        // An empty file name counts as a missing clip.
        if (it == files.end() || it->second.empty()) {
            ZelDebug::Error(ZelDebug::Format("The audio catalogue has no clip {0}", name));
            continue;
        }
        this->*member = engine::AudioClip::Load(it->second);
    }
}
