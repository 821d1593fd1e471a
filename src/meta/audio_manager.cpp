/*
 * Plays music and sound effects through static calls that reach the live manager by way of Am. Am
 * is set in Start and cleared in OnDestroy, and outside that span the playing calls do nothing.
 * Music has one looping source whose volume is faded, while effects share a pool of sources that
 * grows on demand. The erase and fall calls map tile ids to clips from AudioCenter; FallInit has
 * to come before each batch of falling tiles.
 */
#include "src/meta/audio_manager.hpp"

#include <algorithm>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handheld.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tile_center.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/player_data.hpp"

AudioManager* AudioManager::Am = nullptr;
std::vector<const engine::AudioClip*> AudioManager::falleffids;
int AudioManager::fallcount = 0;

namespace {
// With no player record loaded, music and sounds count as switched on.
bool BgmOn() { return !GlobalData::pData || GlobalData::pData->BGMOn; }
bool SoundOn() { return !GlobalData::pData || GlobalData::pData->MusicOn; }

void FadeVolume(engine::AudioSource* src, float to, float seconds) {
    engine::Tweens::Kill(src);  // a fade in replaces a running fade out and vice versa
    // SetTarget tags the tween with the source, which is what lets the Kill above find it on the
    // next fade.
    engine::Tweens::To<float>([src] { return src->volume(); }, [src](float v) { src->SetVolume(v); }, to, seconds)
        .SetTarget(src)
        .SetLink(src);
}
}  // namespace

AudioManager* AudioManager::Create(engine::Transform* parent) {
    engine::ConstructionScope scope;
    auto* go = engine::GameObject::Create("AudioManager", parent);
    auto* music = engine::GameObject::Create("Bgm", &go->transform())->AddComponent<engine::AudioSource>();
    music->loop = true;
    music->stream = true;  // minutes long: read from the file as it plays
    auto* am = go->AddComponent<AudioManager>();
    am->bgmPlayer = music;
    return am;
}

void AudioManager::Start() {
    Am = this;
    if (bgmPlayer && GlobalData::pData) bgmPlayer->SetMute(!GlobalData::pData->BGMOn);
}

void AudioManager::OnDestroy() {
    // Another manager may already have taken over Am; destroying the old one must not clear it.
    if (Am == this) Am = nullptr;
}

void AudioManager::PlayBgm(const Clip& clip) {
    if (!Am || !Am->bgmPlayer) return;
    Am->bgmPlayer->clip = clip;
    Am->bgmPlayer->Play();
    FadeVolume(Am->bgmPlayer, 0.3f, 1.0f);  // from whatever it was: fades in after StopBgm
}

void AudioManager::StopBgm() {
    // The source keeps playing silently until the next PlayBgm.
    if (Am && Am->bgmPlayer) FadeVolume(Am->bgmPlayer, 0.0f, 0.5f);
}

// Takes the first idle source and adds one only when all are busy, so three overlapping sounds
// need three sources, which later sounds reuse.
void AudioManager::PlaySound(const Clip& clip, float pan) {
    if (!Am || !SoundOn()) return;
    engine::AudioSource* free = nullptr;
    for (engine::AudioSource* s : Am->soundPlayer)
        if (!s->isPlaying()) {
            free = s;
            break;
        }
    if (!free) {
        auto* go = engine::GameObject::Create("Cube", &Am->transform());
        free = go->AddComponent<engine::AudioSource>();
        Am->soundPlayer.push_back(free);
    }
    free->clip = clip;
    // Set on every play, since a reused source still has the pan of its previous sound.
    free->SetPan(pan);
    free->Play();
}

void AudioManager::SettingChange() {
    if (!Am) return;
    if (Am->bgmPlayer) Am->bgmPlayer->SetMute(!BgmOn());
    // PlaySound already refuses new sounds while they are off; muting the pool also silences those
    // still playing.
    for (engine::AudioSource* s : Am->soundPlayer) s->SetMute(!SoundOn());
}

void AudioManager::Vibrate() {
    // Unlike sound, vibration needs a loaded record: without one it stays off.
    if (GlobalData::pData && GlobalData::pData->ZhenDongOn) engine::Handheld::Vibrate();
}

void AudioManager::PlayIntroCard() {
    if (AudioCenter* ac = AudioCenter::self()) PlaySound(ac->ac_关卡介绍);
}

void AudioManager::EarsePlayAudioWithID(int id, float pan) {
    AudioCenter* ac = AudioCenter::self();
    Clip clip;
    if (TileCenter::IsBall(id) || TileCenter::IsCat(id)) clip = ac->ac_球体破碎;
    else if (id == 8) clip = ac->ac_气泡球破碎;
    else if (id == 9) clip = ac->ac_小炸弹爆炸;
    else if (id == 10) clip = ac->ac_石头球破碎;
    else if (id == 11) clip = ac->ac_闪电球爆炸;
    else if (id == 15) clip = ac->ac_问号球;
    else if (id == 16) clip = ac->ac_大炸弹爆炸1;
    else if (id == 19) clip = ac->ac_获得钻石;
    else if (id == 30) clip = ac->ac_彩带球变化;
    else return;
    PlaySound(clip, pan);
}

// Starts a batch: the count chooses between the single and the multiple break sound, and clearing
// the list lets each clip play again.
void AudioManager::FallInit(int count) {
    fallcount = count;
    falleffids.clear();
}

// Each clip plays at most once per batch, with the pan of the first tile that asked for it. With a
// count of 5, two balls and a tile of id 8 give one multiple break sound and one for id 8.
void AudioManager::FallPlayAudioWithID(int id, float pan) {
    AudioCenter* ac = AudioCenter::self();
    Clip clip;
    if (TileCenter::IsBall(id) || TileCenter::IsCat(id) || TileCenter::IsBoom(id) || TileCenter::IsFlash(id))
        clip = fallcount > 1 ? ac->ac_多球体破碎 : ac->ac_球体破碎;
    else if (id == 8) clip = ac->ac_气泡球破碎;
    else if (id == 10) clip = ac->ac_石头球破碎;
    else return;
    // The raw pointer is only compared, never dereferenced. Clips that failed to load all share
    // null and so count as one.
    const engine::AudioClip* identity = clip.get();
    for (const engine::AudioClip* seen : falleffids)
        if (seen == identity) return;
    falleffids.push_back(identity);
    PlaySound(clip, pan);
}

float AudioManager::BoardPan(float x, float halfWidth) {
    // Written as a negation so that a NaN width is caught along with zero and negative ones,
    // before the division.
    if (!(halfWidth > 0)) return 0.0f;
    // With a half width of 4, x = 2 gives half of kBoardPanWidth, and x = -6 is clamped to the
    // full width on the negative side.
    return kBoardPanWidth * std::clamp(x / halfWidth, -1.0f, 1.0f);
}
