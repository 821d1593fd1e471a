#include "src/meta/player_data.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
using ojson = nlohmann::ordered_json;

template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end()) out = it->get<T>();  // a wrong type throws: the text is not our form
}
}  // namespace

OneLevel PlayerData::GetLevelData(int32_t _level, int32_t _sub_level) {
    for (const OneLevel& r : leveldata)
        if (r.level == _level && r.sub_level == _sub_level) return r;
    OneLevel fresh;
    fresh.level = _level;
    fresh.sub_level = _sub_level;
    leveldata.push_back(fresh);
    return fresh;
}

void PlayerData::SetLevelData(const OneLevel& result) {
    OneLevel stored = result;
    auto it = std::find_if(leveldata.begin(), leveldata.end(),
                           [&](const OneLevel& r) { return r.level == result.level && r.sub_level == result.sub_level; });
    if (it != leveldata.end()) {
        stored.star_1 = stored.star_1 || it->star_1;
        stored.star_2 = stored.star_2 || it->star_2;
        stored.star_3 = stored.star_3 || it->star_3;
        leveldata.erase(it);
    }
    leveldata.push_back(stored);
}

bool PlayerData::AdvanceFrontier(int32_t won_level, int32_t won_sub_level) {
    if (won_level != unlock_level || won_sub_level != unlock_sublevel) return false;
    if (unlock_sublevel < 15) {
        ++unlock_sublevel;
    } else {
        ++unlock_level;
        unlock_sublevel = 1;
    }
    return true;
}

std::string PlayerData::ToJson() const {
    ojson j;
    j["level"] = level;
    j["sub_level"] = sub_level;
    j["unlock_level"] = unlock_level;
    j["unlock_sublevel"] = unlock_sublevel;
    j["heart_num"] = heart_num;
    j["last_heart_time"] = last_heart_time;
    j["left_time_str"] = left_time_str ? ojson(*left_time_str) : ojson(nullptr);
    ojson levels = ojson::array();
    for (const OneLevel& r : leveldata) {
        ojson o;
        o["level"] = r.level;
        o["sub_level"] = r.sub_level;
        o["star_1"] = r.star_1;
        o["star_2"] = r.star_2;
        o["star_3"] = r.star_3;
        o["score"] = r.score;
        levels.push_back(std::move(o));
    }
    j["leveldata"] = std::move(levels);
    j["BGMOn"] = BGMOn;
    j["MusicOn"] = MusicOn;
    j["ZhenDongOn"] = ZhenDongOn;
    j["CurrentLanguage"] = CurrentLanguage;
    ojson randoms = ojson::array();
    for (const RandomLevel& r : RandomStageDatas) {
        ojson o;
        o["level"] = r.level;
        o["sub_level"] = r.sub_level;
        o["real_level"] = r.real_level;
        o["real_sub_level"] = r.real_sub_level;
        o["stageIndex"] = r.stageIndex;
        randoms.push_back(std::move(o));
    }
    j["RandomStageDatas"] = std::move(randoms);
    j["RandomStageIndexs"] = RandomStageIndexs;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error) {
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the record is not a JSON object");
        PlayerData d;
        Read(j, "level", d.level);
        Read(j, "sub_level", d.sub_level);
        Read(j, "unlock_level", d.unlock_level);
        Read(j, "unlock_sublevel", d.unlock_sublevel);
        Read(j, "heart_num", d.heart_num);
        Read(j, "last_heart_time", d.last_heart_time);
        if (auto it = j.find("left_time_str"); it != j.end())
            d.left_time_str = it->is_null() ? std::nullopt : std::optional<std::string>(it->get<std::string>());
        if (auto it = j.find("leveldata"); it != j.end()) {
            for (auto& o : it->get<std::vector<nlohmann::json>>()) {
                OneLevel r;
                Read(o, "level", r.level);
                Read(o, "sub_level", r.sub_level);
                Read(o, "star_1", r.star_1);
                Read(o, "star_2", r.star_2);
                Read(o, "star_3", r.star_3);
                Read(o, "score", r.score);
                d.leveldata.push_back(r);
            }
        }
        Read(j, "BGMOn", d.BGMOn);
        Read(j, "MusicOn", d.MusicOn);
        Read(j, "ZhenDongOn", d.ZhenDongOn);
        Read(j, "CurrentLanguage", d.CurrentLanguage);
        if (auto it = j.find("RandomStageDatas"); it != j.end()) {
            for (auto& o : it->get<std::vector<nlohmann::json>>()) {
                RandomLevel r;
                Read(o, "level", r.level);
                Read(o, "sub_level", r.sub_level);
                Read(o, "real_level", r.real_level);
                Read(o, "real_sub_level", r.real_sub_level);
                Read(o, "stageIndex", r.stageIndex);
                d.RandomStageDatas.push_back(r);
            }
        }
        Read(j, "RandomStageIndexs", d.RandomStageIndexs);
        return d;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
