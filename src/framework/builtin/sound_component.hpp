#pragma once
// Sound groups of the application framework: a volume and a mute switch per group name.
#include <map>
#include <string>

#include "src/framework/framework_component.hpp"

class SoundComponent : public FrameworkComponent {
public:
    struct Group {
        float volume = 1.0f;
        bool mute = false;
    };
    bool HasSoundGroup(const std::string& name) const { return groups_.count(name) != 0; }
    void AddSoundGroup(const std::string& name) { groups_.try_emplace(name); }
    float GetVolume(const std::string& name) const;
    void SetVolume(const std::string& name, float volume);
    bool GetMute(const std::string& name) const;
    void SetMute(const std::string& name, bool mute);
    // What a source of the group should play at: 0 when muted.
    float EffectiveVolume(const std::string& name) const;

private:
    std::map<std::string, Group> groups_;
};
