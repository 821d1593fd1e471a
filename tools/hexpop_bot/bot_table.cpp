/*
 * Turns the results of many bot games into figures per stage and skill, and moves those figures
 * between structs, JSON and a Markdown table. Summarise groups the runs and has Stats reduce each
 * group to one SkillStats. ToJson and FromJson are a pair: the names and array positions one
 * writes are the ones the other reads, so a change to either needs the same change in the other.
 * ToText only formats, and takes its skill columns from the first stage. Nothing is kept between
 * calls.
 */
#include "bot_table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "src/core/stage_balance.hpp"

namespace {
double Quantile(const std::vector<double>& v, double q) { return StageBalance::Quantile(v, q); }

// An empty list gives 0 rather than a division by zero, so a group with no won run shows a mean of
// 0.
double Mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
}

// Reduces the runs of one stage at one skill. A failed run counts in runs, failures and the mean
// time, but adds nothing to shots, stars, gems or predictions.
SkillStats Stats(double skill, const std::vector<const BotRunResult*>& runs) {
    SkillStats s;
    s.skill = skill;
    std::vector<double> shots, shotsWon, scores, goal, gems, secs;
    double cells = 0, cellChecks = 0, boards = 0, predicted = 0;
    for (const BotRunResult* r : runs) {
        ++s.runs;
        secs.push_back(r->seconds);
        const nlohmann::json& j = r->report;
        // The object test has to come first, because value() throws on JSON that is not an object.
        if (!j.is_object() || j.value("result", "") == "unfinished" || j.value("result", "") == "timeout" ||
            r->status != 0) {
            ++s.failures;
            continue;
        }
        const bool won = j.value("won", false);
        shots.push_back(j.value("shots", 0));
        goal.push_back(j.value("goal_freed", 0));
        gems.push_back(j.value("gems", 0));
        cells += j.value("cell_matched", 0);
        cellChecks += j.value("cell_checked", 0);
        boards += j.value("board_matched", 0);
        predicted += j.value("predicted", 0);
        if (won) {
            ++s.wins;
            shotsWon.push_back(j.value("shots", 0));
            scores.push_back(j.value("score", 0));
            // The clamp keeps the index inside the four counters whatever the report says. Slot 0
            // also takes the lost runs below, so the four counters add up to runs minus failures.
            s.stars[std::clamp(j.value("stars", 0), 0, 3)] += 1;
        } else {
            s.stars[0] += 1;
        }
    }
    // Failures stay in the divisor: 10 wins in 20 runs with 2 failures is 0.5, not 10 of 18.
    s.winRate = s.runs ? static_cast<double>(s.wins) / s.runs : 0;
    s.shotsMean = Mean(shots);
    s.shotsWonMean = Mean(shotsWon);
    s.scoreQ1 = Quantile(scores, 0.25);
    s.scoreMedian = Quantile(scores, 0.5);
    s.scoreQ3 = Quantile(scores, 0.75);
    // max_element returns the end iterator for an empty list, which must not be dereferenced,
    // hence the test.
    s.scoreMax = scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end());
    s.goalFreedMean = Mean(goal);
    s.gemsMean = Mean(gems);
    // The counts are summed over the runs before dividing, so long games weigh more: 9 of 10 and
    // 20 of 40 give 29 of 50, or 0.58, not the 0.7 of averaging the two shares. With nothing
    // checked the share reads 1.
    s.predictedCells = cellChecks > 0 ? cells / cellChecks : 1;
    s.predictedBoards = predicted > 0 ? boards / predicted : 1;
    s.secondsMean = Mean(secs);
    return s;
}
// The stage's shots, goal and star thresholds, named alike in a bot report and in the table.
void ReadRules(const nlohmann::json& j, StageStats& st) {
    st.bullets = j.value("bullets", 0);
    st.gtype = j["goal"].value("type", 0);
    st.gnum = j["goal"].value("num", 0);
    st.star1 = j["thresholds"][0];
    st.star2 = j["thresholds"][1];
    st.star3 = j["thresholds"][2];
}
}  // namespace

// The groups hold pointers into runs, so runs must stay unchanged until the statistics are made.
// Each stage gets one entry per asked skill, in that order, even where no run matches.
std::vector<StageStats> BotTable::Summarise(const std::vector<BotRunResult>& runs, const std::vector<double>& skills) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<const BotRunResult*>> byStage;
    for (const BotRunResult& r : runs) {
        // The test must precede the next line, whose operator[] creates the entry. The map sorts
        // by text, which would put 10-1 before 2-1, so order keeps the sequence in which stages
        // were met.
        if (!byStage.count(r.job.stage)) order.push_back(r.job.stage);
        byStage[r.job.stage].push_back(&r);
    }
    std::vector<StageStats> out;
    for (const std::string& stage : order) {
        StageStats st;
        st.stage = stage;
        // "2-3" gives level 2 and sub-level 3; a name of another form leaves the zeros it does not
        // fill.
        std::sscanf(stage.c_str(), "%d-%d", &st.level, &st.subLevel);
        for (const BotRunResult* r : byStage[stage]) {
            const nlohmann::json& j = r->report;
            // The rules come from the first run of the stage whose report has thresholds, so one
            // game without a report does not blank them. If none has them, they stay 0.
            if (!j.is_object() || !j.contains("thresholds")) continue;
            ReadRules(j, st);
            break;
        }
        for (double skill : skills) {
            std::vector<const BotRunResult*> mine;
            // The skills are compared exactly as doubles, so the list passed in must hold the same
            // values the jobs were given, not rounded copies.
            for (const BotRunResult* r : byStage[stage])
                if (r->job.skill == skill) mine.push_back(r);
            st.skills.push_back(Stats(skill, mine));
        }
        out.push_back(std::move(st));
    }
    return out;
}

nlohmann::json BotTable::ToJson(const std::vector<StageStats>& stages) {
    nlohmann::json list = nlohmann::json::array();
    for (const StageStats& st : stages) {
        nlohmann::json skills = nlohmann::json::array();
        // A braced list made up of pairs that begin with a string becomes a JSON object, while the
        // quartiles and stars, being plain numbers, become arrays that FromJson reads by position.
        for (const SkillStats& s : st.skills)
            skills.push_back({{"skill", s.skill},
                              {"runs", s.runs},
                              {"wins", s.wins},
                              {"failures", s.failures},
                              {"win_rate", s.winRate},
                              {"shots_mean", s.shotsMean},
                              {"shots_won_mean", s.shotsWonMean},
                              {"score_quartiles", {s.scoreQ1, s.scoreMedian, s.scoreQ3}},
                              {"score_max", s.scoreMax},
                              {"stars", {s.stars[0], s.stars[1], s.stars[2], s.stars[3]}},
                              {"goal_freed_mean", s.goalFreedMean},
                              {"gems_mean", s.gemsMean},
                              {"predicted_cells", s.predictedCells},
                              {"predicted_boards", s.predictedBoards},
                              {"seconds_mean", s.secondsMean}});
        // The names bullets, goal and thresholds match those of a bot report, which lets ReadRules
        // serve both.
        list.push_back({{"stage", st.stage},
                        {"level", st.level},
                        {"sub_level", st.subLevel},
                        {"bullets", st.bullets},
                        {"goal", {{"type", st.gtype}, {"num", st.gnum}}},
                        {"thresholds", {st.star1, st.star2, st.star3}},
                        {"skills", skills}});
    }
    return list;
}

std::vector<StageStats> BotTable::FromJson(const nlohmann::json& j) {
    std::vector<StageStats> out;
    for (const nlohmann::json& e : j) {
        StageStats st;
        st.stage = e.value("stage", "");
        st.level = e.value("level", 0);
        st.subLevel = e.value("sub_level", 0);
        // The stage entry must hold goal and three thresholds, as ToJson writes them; the fields
        // read through value() fall back to 0 or an empty name instead.
        ReadRules(e, st);
        for (const nlohmann::json& k : e["skills"]) {
            SkillStats s;
            s.skill = k.value("skill", 0.0);
            s.runs = k.value("runs", 0);
            s.wins = k.value("wins", 0);
            s.failures = k.value("failures", 0);
            s.winRate = k.value("win_rate", 0.0);
            s.shotsMean = k.value("shots_mean", 0.0);
            s.shotsWonMean = k.value("shots_won_mean", 0.0);
            s.scoreQ1 = k["score_quartiles"][0];
            s.scoreMedian = k["score_quartiles"][1];
            s.scoreQ3 = k["score_quartiles"][2];
            s.scoreMax = k.value("score_max", 0.0);
            for (int i = 0; i < 4; ++i) s.stars[i] = k["stars"][i];
            s.goalFreedMean = k.value("goal_freed_mean", 0.0);
            s.gemsMean = k.value("gems_mean", 0.0);
            s.predictedCells = k.value("predicted_cells", 0.0);
            s.predictedBoards = k.value("predicted_boards", 0.0);
            s.secondsMean = k.value("seconds_mean", 0.0);
            st.skills.push_back(s);
        }
        out.push_back(std::move(st));
    }
    return out;
}

std::string BotTable::ToText(const std::vector<StageStats>& stages) {
    // Indexed by goal type, clamped to the array when a row is made.
    static const char* kGoal[] = {"?", "cats", "cages", "col.cats", "gems"};
    std::string head = "| stage | goal | shots |";
    std::string rule = "|---|---|---:|";
    // The header is built from the first stage alone, so all stages need the same skills in the
    // same order or their cells slip under the wrong headings.
    if (!stages.empty())
        for (const SkillStats& s : stages.front().skills) {
            head += fmt::format(" win@{0} | shots@{0} | score@{0} q1/med/q3 | stars@{0} 0/1/2/3 |", s.skill);
            rule += "---:|---:|---:|---:|";
        }
    head += " freed | thresholds | foreseen |\n";
    rule += "---:|---:|---:|\n";
    std::string out = head + rule;
    for (const StageStats& st : stages) {
        out += fmt::format("| {} | {} {} | {} |", st.stage, st.gnum, kGoal[std::clamp(st.gtype, 0, 4)], st.bullets);
        for (const SkillStats& s : st.skills)
            out += fmt::format(" {:.0f}% | {:.1f} | {:.0f}/{:.0f}/{:.0f} | {}/{}/{}/{} |", 100 * s.winRate, s.shotsMean,
                               s.scoreQ1, s.scoreMedian, s.scoreQ3, s.stars[0], s.stars[1], s.stars[2], s.stars[3]);
        // The freed and foreseen columns describe the first skill only, and show 0 for a stage
        // without skills.
        const SkillStats* best = st.skills.empty() ? nullptr : &st.skills.front();
        // For goal type 4 the freed column is the mean of gems, for the others the mean of goal
        // pieces freed.
        out += fmt::format(" {:.1f} | {}/{}/{} | {:.0f}% |\n",
                           best ? (st.gtype == 4 ? best->gemsMean : best->goalFreedMean) : 0, st.star1, st.star2,
                           st.star3, best ? 100 * best->predictedBoards : 0);
    }
    return out;
}
