/*
 * Reading an unknown group gives full volume and unmuted without adding it, while setting either
 * value creates the group.
 */
#include "src/framework/builtin/sound_component.hpp"

#include <algorithm>

float SoundComponent::GetVolume(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? 1.0f : it->second.volume;
}
void SoundComponent::SetVolume(const std::string& name, float volume) {
    // Out-of-range input is clamped, so 1.5 is stored as 1.
    groups_[name].volume = std::clamp(volume, 0.0f, 1.0f);
}
bool SoundComponent::GetMute(const std::string& name) const {
    auto it = groups_.find(name);
    return it != groups_.end() && it->second.mute;
}
void SoundComponent::SetMute(const std::string& name, bool mute) { groups_[name].mute = mute; }
// Muting leaves the stored volume alone, so unmuting brings it back.
float SoundComponent::EffectiveVolume(const std::string& name) const { return GetMute(name) ? 0.0f : GetVolume(name); }
