#pragma once
// The game's sound player: one music source and a pool of effect sources that
// grows to the largest number of effects heard at once. It honours the
// player's music, sound and vibration switches and turns tile ids into the
// sounds of tiles being erased or falling (each falling sound once per fall).
#include <memory>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

class AudioManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static AudioManager* Am;
    engine::AudioSource* bgmPlayer = nullptr;  // set by the scene
    std::vector<engine::AudioSource*> soundPlayer;
    static std::vector<const engine::AudioClip*> falleffids;
    static int fallcount;

    void Start() override;
    void OnDestroy() override;

    static void PlayBgm(const Clip& clip);
    static void StopBgm();
    static void PlaySound(const Clip& clip);
    static void SettingChange();
    static void Vibrate();
    static void EarsePlayAudioWithID(int id);
    static void FallInit(int count);
    static void FallPlayAudioWithID(int id);

    // Builds an object with the manager and its music source (looping) under `parent`.
    static AudioManager* Create(engine::Transform* parent = nullptr);
};
