/*
 * Lists the game's audio clips, renders them and writes them to disk with a JSON index. Each
 * ClipRecipe pairs a name with a render function; Bake runs it and levels the result, BakeAll
 * spreads that over threads, and WriteAll stores the clips and then the index. The clip kind
 * steers the whole path: music becomes a looping compressed file, an effect becomes a mono WAV
 * with faded ends.
 */
#include "tools/sfx_baker/catalogue.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <fmt/std.h>
#include <nlohmann/json.hpp>

#include "tools/sfx_baker/effect_recipes.hpp"
#include "tools/sfx_baker/filter.hpp"
#include "tools/sfx_baker/jingle_recipes.hpp"
#include "tools/sfx_baker/music.hpp"
#include "tools/sfx_baker/ogg_writer.hpp"
#include "tools/sfx_baker/wav_writer.hpp"

namespace hexpop::sfx {

namespace {

ClipRecipe Effect(std::string name, std::function<Signal()> make) {
    return {std::move(name), ClipKind::kEffect, std::move(make)};
}

ClipRecipe Music(std::string name, std::vector<float> (*make)()) { return {std::move(name), ClipKind::kMusic, make}; }

}  // namespace

const std::vector<ClipRecipe>& Catalogue() {
    // Built once, on the first call, and shared by reference afterwards. Names serve as file stems
    // and as index entries, so changing one changes both.
    static const std::vector<ClipRecipe> kClips = {
        Music("ac_关卡背景音乐", LevelMusic),
        Music("ac_场景背景音乐", MapMusic),
        Effect("ac_彩带球变化", RainbowChange),
        Effect("ac_宠物能量满值", EnergyFull),
        Effect("ac_宠物音效", PetSound),
        Effect("ac_大喝彩", BigCheer),
        Effect("ac_大炸弹爆炸1", BigBomb),
        Effect("ac_大炸弹爆炸2", BigBombDouble),
        Effect("ac_倒计时", Countdown),
        Effect("ac_道具获得", ItemObtained),
        Effect("ac_点击按钮", ButtonClick),
        Effect("ac_恶魔球吃球", EvilBallEats),
        Effect("ac_发射器切换", LauncherSwitch),
        Effect("ac_发射音效2", ShotWhoosh),
        Effect("ac_获得星星1", [] { return StarEarned(1); }),
        Effect("ac_获得星星2", [] { return StarEarned(2); }),
        Effect("ac_获得星星3", [] { return StarEarned(3); }),
        Effect("ac_获得钻石", DiamondChime),
        Effect("ac_目标获得", GoalChime),
        Effect("ac_气泡球破碎", BubbleBallBreak),
        Effect("ac_球体破碎", BallBreak),
        Effect("ac_多球体破碎", ManyBallsBreak),
        Effect("ac_球体撞击", BallImpact),
        Effect("ac_忍者镖", DartThrow),
        Effect("ac_闪电球爆炸", LightningZap),
        Effect("ac_胜利烟花_1", [] { return Firework(1); }),
        Effect("ac_胜利烟花_2", [] { return Firework(2); }),
        Effect("ac_胜利烟花_3", [] { return Firework(3); }),
        Effect("ac_石头球破碎", StoneBreak),
        Effect("ac_问号球", QuestionBall),
        Effect("ac_小炸弹爆炸", SmallBomb),
        Effect("ac_游戏胜利", VictoryFanfare),
        Effect("ac_游戏失败", DefeatPhrase),
        Effect("ac_连击", ComboChime),
        Effect("ac_最后几球", LastShotsWarning),
        Effect("ac_关卡介绍", IntroCard),
    };
    return kClips;
}

BakedClip Bake(const ClipRecipe& recipe) {
    const auto start = std::chrono::steady_clock::now();
    BakedClip clip;
    clip.name = recipe.name;
    clip.samples = recipe.render();
    if (recipe.kind == ClipKind::kMusic) {
        // Set before levelling and encoding, since the samples are interleaved and both calls need
        // the count. Effects keep the default of 1.
        clip.channels = kMusicChannels;
        clip.loop = true;
        // No fades: the loop's ends must meet.
        clip.levels = Normalise(clip.samples, clip.channels, kMusicRmsDb, kCeilingDb, true);
        clip.ogg = EncodeOggVorbis(clip.samples, clip.channels, kSampleRate, kMusicQuality);
    } else {
        // The offset goes first, so the fades work on a centred signal, and the level is set last,
        // on the shape that will be stored.
        DcBlock(clip.samples, 8.0);
        FadeIn(clip.samples, 0.0005);
        FadeOut(clip.samples, 0.012);
        clip.levels = Normalise(clip.samples, clip.channels, kEffectLoudnessDb, kCeilingDb, false);
    }
    if (clip.samples.empty()) throw std::logic_error(fmt::format("clip {} rendered empty", clip.name));
    clip.bake_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return clip;
}

std::vector<BakedClip> BakeAll(const std::vector<ClipRecipe>& recipes, unsigned threads) {
    // Sized up front and never resized: each worker writes only the slots of the indices it drew,
    // so no lock is needed and the output keeps the recipe order.
    std::vector<BakedClip> clips(recipes.size());
    std::vector<std::exception_ptr> errors(recipes.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // next++ hands out each index once. With three recipes and two threads, one may draw 0 and
        // 2 while the other draws 1; a draw of 3 or more ends the loop.
        for (std::size_t i = next++; i < recipes.size(); i = next++) {
            try {
                clips[i] = Bake(recipes[i]);
            } catch (...) {
                // An exception that leaves a thread function ends the program, so it is parked
                // here and the other clips still get baked.
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // At least 1 and at most one per recipe: 0 threads gives 1, 8 threads for 3 recipes gives 3.
    // The caller is one of them, so the pool holds n - 1.
    const unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(recipes.size())));
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    // Read only after the joins. The lowest failing index wins, whichever clip failed first in
    // time.
    for (const std::exception_ptr& e : errors) {
        if (e) std::rethrow_exception(e);
    }
    return clips;
}

std::filesystem::path PrepareOutput(const std::filesystem::path& out) {
    const std::filesystem::path dir = out / "audio";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error(fmt::format("cannot create {}: {}", dir, ec.message()));
    return dir;
}

void WriteAll(const std::filesystem::path& out, const std::vector<BakedClip>& clips) {
    const std::filesystem::path dir = PrepareOutput(out);

    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BakedClip& c : clips) {
        // The names are UTF-8 bytes, used unchanged as POSIX file names.
        // Music is minutes long and streamed: compressed, a tenth of the WAV.
        // The game tries .wav before .ogg: a clip's file of the other kind,
        // left by an older bake, would shadow the new one.
        const std::filesystem::path stale = dir / (c.name + (c.loop ? ".wav" : ".ogg"));
        if (c.loop) {
            WriteFileAtomically(dir / (c.name + ".ogg"), c.ogg);
        } else {
            WriteWav(dir / (c.name + ".wav"), c.samples, c.channels, kSampleRate);
        }
        std::error_code ec;
        // Deleted only once the new file is written, so a failed write leaves the old clip in
        // place. A file that was never there does not set ec.
        std::filesystem::remove(stale, ec);
        if (ec) throw std::runtime_error(fmt::format("cannot remove the old {}: {}", stale, ec.message()));
        // Length counts frames, not samples: 96000 stereo samples are 48000 frames, one second at
        // a rate of 48000.
        const std::size_t frames = c.samples.size() / static_cast<std::size_t>(c.channels);
        list.push_back({{"name", c.name},
                        {"file", "audio/" + c.name},
                        {"length", static_cast<double>(frames) / kSampleRate},
                        {"loop", c.loop}});
    }
    nlohmann::ordered_json doc = {{"clips", list}};
    const std::string text = doc.dump(2) + "\n";
    // The index comes last, after every clip it names has been written.
    WriteFileAtomically(dir / "Audio Center.json", std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace hexpop::sfx
