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
    // `pan` places the effect left (-1) to right (1); see BoardPan.
    static void PlaySound(const Clip& clip, float pan = 0.0f);
    static void SettingChange();
    static void Vibrate();
    // The sound of a stage's intro card coming in (ac_关卡介绍).
    static void PlayIntroCard();
    static void EarsePlayAudioWithID(int id, float pan = 0.0f);
    static void FallInit(int count);
    static void FallPlayAudioWithID(int id, float pan = 0.0f);

    // The pan of a sound at world x on a board spanning ±halfWidth: gentle,
    // at most kBoardPanWidth to a side, so the far ear still hears it.
    static constexpr float kBoardPanWidth = 0.5f;
    static float BoardPan(float x, float halfWidth);

    // Builds an object with the manager and its music source (looping) under `parent`.
    static AudioManager* Create(engine::Transform* parent = nullptr);
};
