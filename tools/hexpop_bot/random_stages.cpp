#include "random_stages.hpp"

#include "engine/core/random_stream.hpp"

namespace {
constexpr int kRandomSubLevels = 15;  // sub-levels of a level (a name of its own: the tool builds in one unity batch)

// The pool as the record's rule fills it: every stage, then a Fisher-Yates
// shuffle from the back.
void Refill(std::vector<int>& pool, engine::RandomStream& random, int minStage, int maxStage) {
    for (int s = minStage; s <= maxStage; ++s) pool.push_back(s);
    for (int n = static_cast<int>(pool.size()); n >= 2; --n) {
        const int k = random.Range(0, n);
        std::swap(pool[static_cast<size_t>(k)], pool[static_cast<size_t>(n - 1)]);
    }
}
}  // namespace

RandomStageDraw RandomStages::Draw(uint64_t seed, int nth, int tableLevels, int minStage, int maxStage) {
    engine::RandomStream random(seed);
    std::vector<int> pool;
    RandomStageDraw d;
    if (maxStage < minStage) return d;
    for (int i = 1; i <= nth; ++i) {
        if (pool.empty()) Refill(pool, random, minStage, maxStage);
        const int k = random.Range(0, static_cast<int>(pool.size()));
        d.stageIndex = pool[static_cast<size_t>(k)];
        pool.erase(pool.begin() + k);
    }
    // The record looks a drawn stage up only while its pool holds stages.
    if (pool.empty()) Refill(pool, random, minStage, maxStage);
    d.poolLeft = pool;
    d.level = tableLevels + (nth - 1) / kRandomSubLevels + 1;
    d.subLevel = (nth - 1) % kRandomSubLevels + 1;
    return d;
}

nlohmann::json RandomStages::Record(const RandomStageDraw& d) {
    const int realLevel = (d.stageIndex - 1) / kRandomSubLevels + 1;
    const int realSub = (d.stageIndex - 1) % kRandomSubLevels + 1;
    return {{"RandomStageDatas",
             {{{"level", d.level},
               {"sub_level", d.subLevel},
               {"real_level", realLevel},
               {"real_sub_level", realSub},
               {"stageIndex", d.stageIndex}}}},
            {"RandomStageIndexs", d.poolLeft}};
}
