/*
 * Keeps effect objects in pools by template name and plays them as timed coroutines. SpawnEffObj
 * moves an object from poolDic to useDic, or instantiates one when none is idle, and DeSpawnEffObj
 * moves it back under the same name. The routines build on that pair: spawn, wait, return. The
 * ones that take an id choose the template names and their timing. Objects can disappear during a
 * wait, so the routines hold them as engine::Ref and not as plain pointers.
 */
#include "src/hud/eff_center.hpp"

#include <algorithm>

#include "engine/tween/tweens.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/m_coroutine.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"

EffCenter::Pool EffCenter::poolDic;
EffCenter::Pool EffCenter::useDic;

namespace {

// The sparkle itself is shown for 0.5 s, so it overlaps the first 0.2 s of the shatter.
constexpr float kSparkleLead = 0.3f;  // the sparkle shows alone before the shatter
constexpr float kWobbleSeconds = 0.5f, kWobbleStrength = 0.1f, kWobbleRandomness = 90;
constexpr int kWobbleVibrato = 8;
constexpr float kEffectShown = 0.3f;

// The map's transparent comparison lets find work on the string_view, so a std::string is built
// just for a new key. The returned reference stays valid when other keys are added, because
// std::map does not move its elements.
std::vector<engine::Ref<engine::GameObject>>& Bucket(EffCenter::Pool& pool, std::string_view key) {
    auto it = pool.find(key);
    if (it == pool.end()) it = pool.emplace(std::string(key), std::vector<engine::Ref<engine::GameObject>>{}).first;
    return it->second;
}

void DropGone(std::vector<engine::Ref<engine::GameObject>>& list) {
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}

// The tweens are linked to `link` and end when it is disabled, so an effect returned to the pool
// after 0.3 s does not go on with its 0.5 s shake.
void Wobble(engine::Transform& t, engine::GameObject* link) {
    engine::Tweens::ShakePosition(t, kWobbleSeconds, kWobbleStrength, kWobbleVibrato, kWobbleRandomness, false, true)
        .SetLink(link, engine::LinkBehaviour::KillOnDisable);
    engine::Tweens::ShakeScale(t, kWobbleSeconds, kWobbleStrength, kWobbleVibrato, kWobbleRandomness, true)
        .SetLink(link, engine::LinkBehaviour::KillOnDisable);
}

}  // namespace

engine::GameObject* EffCenter::SpawnEffObj(std::string_view eff_go, engine::GameObject* parent) {
    auto& idle = Bucket(poolDic, eff_go);
    DropGone(idle);
    engine::GameObject* go = nullptr;
    if (!idle.empty()) {
        // Objects are taken from the front and returned at the back, so the one that has been idle
        // longest is reused first.
        go = idle.front().Get();
        idle.erase(idle.begin());
    } else {
        go = EffTemplates::Instantiate(eff_go, nullptr);
        if (!go) return nullptr;
    }
    // The parent lends its position and nothing else. The effect does not become its child, so it
    // stays put when the parent moves.
    if (parent) go->transform().SetPosition(parent->transform().position());
    go->SetActive(true);
    auto& used = Bucket(useDic, eff_go);
    DropGone(used);
    used.push_back(go);
    engine::GameObject::DontDestroyOnLoad(go);
    return go;
}

engine::GameObject* EffCenter::SpawnEffObj(std::string_view eff_go, engine::Vec3 localposition,
                                           engine::GameObject* parent) {
    engine::GameObject* go = SpawnEffObj(eff_go, parent);
    // The offset is added in world axes, so the parent's rotation and scale do not affect it.
    if (go) go->transform().SetPosition(go->transform().position() + localposition);
    return go;
}

void EffCenter::DeSpawnEffObj(engine::GameObject* obj, std::string_view key) {
    if (!obj) return;
    auto& idle = Bucket(poolDic, key);
    // A second entry for the same object would let SpawnEffObj hand it to two users at once.
    if (std::find(idle.begin(), idle.end(), engine::Ref<engine::GameObject>(obj)) != idle.end()) return;
    obj->SetActive(false);
    auto& used = Bucket(useDic, key);
    std::erase(used, engine::Ref<engine::GameObject>(obj));
    idle.push_back(obj);
}

void EffCenter::PerloadEffObj(std::string_view eff_go, int num) {
    if (num <= 0) return;
    // The objects are first taken out together and then returned. Returning each one at once would
    // make the next spawn pick it up again, and a single object would be made. Idle objects count
    // too: with 5 in the pool and `num` 20, 15 are created.
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < num; ++i)
        if (engine::GameObject* go = SpawnEffObj(eff_go)) made.push_back(go);
    for (engine::GameObject* go : made) DeSpawnEffObj(go, eff_go);
}

void EffCenter::PerloadEffObj() {
    PerloadEffObj("eff_18", 20);
    PerloadEffObj("eff_wenhao_po", 10);
    PerloadEffObj("eff_生成球", 10);
    PerloadEffObj("eff_caiqiu", 20);
}

void EffCenter::DeSpawnAllUseObj() {
    for (auto& [name, list] : useDic) {
        // DeSpawnEffObj erases from the list in useDic, so the loop walks over a copy.
        std::vector<engine::Ref<engine::GameObject>> copy = list;
        for (auto it = copy.rbegin(); it != copy.rend(); ++it) DeSpawnEffObj(it->Get(), name);
    }
}

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone. `time` decides how long the effect is visible, whatever the lives
// of its particles: the bombs' smoke can live 0.7 s but is hidden at 0.5 s.
engine::Routine EffCenter::ScroeEff(std::string eff_go, engine::Vec3 wpos, float time) {
    engine::Ref<engine::GameObject> go = SpawnEffObj(eff_go);
    if (!go) co_return;
    go->transform().SetPosition(wpos);
    co_await engine::WaitForSeconds{time};
    DeSpawnEffObj(go.Get(), eff_go);
}

namespace {
// The sparkle on the global runner, then the colour's shatter.
engine::Routine ColourBreak(int id, engine::Vec3 wpos) {
    // Started without waiting for it, so that the shatter can begin at 0.3 s while the sparkle
    // still runs. The whole break takes 0.3 + 0.5 = 0.8 s.
    MCoroutine::start(EffCenter::ScroeEff("eff_18", wpos, 0.5f));
    co_await engine::WaitForSeconds{kSparkleLead};
    if (auto name = EffTemplates::PosuiName(id)) co_await EffCenter::ScroeEff(*name, wpos, 0.5f);
}
}  // namespace

engine::Routine EffCenter::EarseScroeEffWithID(int id, engine::Vec3 wpos) {
    switch (id) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: co_await ColourBreak(id, wpos); break;
        case 8: co_await ScroeEff("eff_泡泡球破碎", wpos, 0.5f); break;
        case 9: co_await ScroeEff("eff_小炸弹", wpos, 0.5f); break;
        case 10: co_await ScroeEff("eff_31", wpos, 0.5f); break;
        // The two lightning effects play one after the other, so this break takes 1.5 s.
        case 11:
            co_await ScroeEff("eff_24", wpos, 0.5f);
            co_await ScroeEff("eff_25", wpos, 1.0f);
            break;
        case 16: co_await ScroeEff("eff_大炸弹", wpos, 0.5f); break;
        case 30: co_await ScroeEff("eff_彩球", wpos, 0.5f); break;
        default: break;
    }
}

engine::Routine EffCenter::FallScroeEffWithID(int id, engine::Vec3 wpos) {
    switch (id) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7: co_await ColourBreak(id, wpos); break;
        case 8: co_await ScroeEff("eff_泡泡球破碎", wpos, 0.5f); break;
        case 10: co_await ScroeEff("eff_31", wpos, 0.5f); break;
        // Ids that have a break of their own when erased, such as 9, 11, 16 and 30, show just the
        // sparkle here. The routine returns after 0.3 s while the sparkle finishes on the global
        // runner.
        default:
            MCoroutine::start(ScroeEff("eff_18", wpos, 0.5f));
            co_await engine::WaitForSeconds{kSparkleLead};
            break;
    }
}

engine::Routine EffCenter::OnlyShowEff(int id, engine::Vec3Int pos, engine::Ref<engine::Tilemap> map) {
    co_await engine::EndOfFrame{};
    engine::GameObject* parent = map ? map->GetInstantiatedObject(pos) : nullptr;
    if (!parent) co_return;
    const char* name = id == 15 ? "eff_wenhao_po" : id == -1 ? "eff_生成球" : nullptr;
    if (!name) co_return;
    engine::Ref<engine::GameObject> eff = SpawnEffObj(name, parent);
    if (!eff) co_return;
    if (id == -1) {
        Wobble(parent->transform(), parent);
        // A reused object could still carry tweens, which would add to the new shake.
        engine::Tweens::Kill(eff->transform());
        Wobble(eff->transform(), eff.Get());
    }
    co_await engine::WaitForSeconds{kEffectShown};
    DeSpawnEffObj(eff.Get(), name);
}

engine::Routine EffCenter::Show喝彩(int count) {
    // The event goes out at once and for any count, even when no cheer follows.
    Eventcenter::Triggle(EventKey::HECAI);
    co_await engine::WaitForSeconds{0.5f};
    const int n = count;
    if (n >= 20) {
        // Without an AudioCenter the big cheer is still shown, but silently. The small cheer plays
        // no sound here.
        if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_大喝彩);
        co_await ScroeEff("eff_喝彩大", {0, -2, 0}, 1.5f);
    } else if (n >= 10) {
        co_await ScroeEff("eff_喝彩小", {0, 2, 0}, 1.5f);
    }
}

engine::Routine EffCenter::EffCallBack(std::string eff_go, engine::Ref<engine::GameObject> parent,
                                       engine::Vec3 localposition, std::function<void()> callback, float time) {
    engine::Ref<engine::GameObject> go = SpawnEffObj(eff_go, localposition, parent.Get());
    // When nothing could be spawned, the routine ends here and `callback` is not called.
    if (!go) co_return;
    co_await engine::WaitForSeconds{time};
    // Runs while the effect is still active, and also when the object disappeared during the wait.
    if (callback) callback();
    DeSpawnEffObj(go.Get(), eff_go);
}
