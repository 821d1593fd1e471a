/*
 * Predicts the result of a shot by playing it out on a private tilemap. Load takes a snapshot of
 * tiles, gems, goal and combo; Resolve rebuilds the scratch map from it, chooses a branch by
 * landing and ball, then lets Fall and Finish complete the Outcome. One Load can serve many
 * Resolve calls, because each starts from the same snapshot and puts back the combo and the global
 * shot count it disturbed. The scratch map keeps the last result until the next Resolve.
 */
#include "src/bot/bot_board.hpp"

#include <algorithm>
#include <set>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"
#include "src/hud/fall_center.hpp"
#include "src/play/ball_evil.hpp"

namespace {
constexpr int kBotEvilMeals = 2;  // the evil ball flies off once it has eaten more than this

bool BotIsGoalTile(int32_t id) { return TileCenter::IsCat(id); }
}  // namespace

BotBoard::BotBoard() { MakeScratch(); }

BotBoard::~BotBoard() {
    if (!engine::Runtime::HasCurrent()) return;  // the runtime's teardown took the object
    if (engine::Tilemap* t = scratch_.Get()) engine::Object::Destroy(t->gameObject());
}

void BotBoard::MakeScratch() {
    engine::GameObject* host = engine::GameObject::Create("BotBoard");
    engine::GameObject::DontDestroyOnLoad(host);
    host->AddComponent<engine::Grid>();
    scratch_ = host->AddComponent<engine::Tilemap>();
}

// Returns null for an id the catalogue did not hold at the first call, as the table is built once.
// Reset passes that null on to SetTile, which leaves the cell empty on the scratch board.
ObjTile* BotBoard::Shadow(int32_t id) {
    // Made on first use from the loaded catalogue, kept for the process.
    static std::unordered_map<int32_t, std::unique_ptr<ObjTile>>* shadows = [] {
        auto* made = new std::unordered_map<int32_t, std::unique_ptr<ObjTile>>();
        for (int32_t tid : TileCenter::AllIds) {
            const ObjTile* real = TileCenter::GetTile(tid);
            if (!real) continue;
            auto shadow = std::make_unique<ObjTile>();
            shadow->id = real->id;
            shadow->name = real->name;  // the attach rule tells the transparent ball by its name
            shadow->m_ColliderType = ObjTile::kColliderNone;
            (*made)[tid] = std::move(shadow);
        }
        return made;
    }();
    auto it = shadows->find(id);
    return it == shadows->end() ? nullptr : it->second.get();
}

// The snapshot replaces the previous one entirely. A null gem layer means no gem cells, and cells
// without a tile id are left out.
void BotBoard::Load(const engine::Tilemap& board, const engine::Tilemap* gems, int type, int gtype, int gnum,
                    int gemsSoFar, int combo) {
    type_ = type;
    gtype_ = gtype;
    gnum_ = gnum;
    gemsSoFar_ = gemsSoFar;
    combo_ = combo;
    tiles_.clear();
    evilMeals_.clear();
    for (Cell c : board.GetUsedCells()) {
        std::optional<int32_t> id = Extention::TileId(board, c);
        if (!id) continue;
        tiles_.emplace_back(c, *id);
        // The meal count lives on the ball's component, not in its tile. Without an object or
        // component no entry is made, and Resolve then counts from zero.
        if (*id == TileCenter::ID_恶魔球)
            if (engine::GameObject* go = board.GetInstantiatedObject(c))
                if (auto* evil = go->GetComponent<Ball_Evil>()) evilMeals_[c] = evil->count;
    }
    gemCells_.clear();
    if (gems)
        for (Cell c : gems->GetUsedCells()) gemCells_.insert(c);
}

void BotBoard::Reset() {
    if (!scratch_) MakeScratch();
    scratch_->ClearAllTiles();
    for (const auto& [c, id] : tiles_) scratch_->SetTile(c, Shadow(id));
}

// An empty cell returns false and changes no totals, so a cell listed twice is counted once. Goal
// tiles score at the falling rate even when erased.
bool BotBoard::EraseCell(Cell c, Outcome& out) {
    std::optional<int32_t> id = Extention::TileId(*scratch_, c);
    if (!id) return false;
    scratch_->SetTile(c, nullptr);
    out.erased += 1;
    if (BotIsGoalTile(*id)) {
        out.goalItems += 1;
        out.score += FallCenter::FallPoints(combo_);
    } else {
        out.score += FallCenter::ErasePoints(combo_);
    }
    // Gems are counted only here, so a ball that merely falls off a gem collects nothing.
    if (gemCells_.count(c)) out.gems += 1;
    return true;
}

// The combo rises before any cell is scored: with a loaded combo of 2, these tiles and those that
// fall afterwards score at 3.
void BotBoard::Erase(const Cells& cells, Outcome& out) {
    combo_ += 1;
    out.erasing = true;
    for (Cell c : cells) EraseCell(c, out);
}

void BotBoard::Fall(Outcome& out) {
    const int saved = GlobalData::one_shoot_count;  // the query counts toward the live shot's tally
    const Cells unlinked = Extention::UnLinkedTileList(*scratch_, type_);
    GlobalData::one_shoot_count = saved;
    for (Cell c : unlinked) {
        std::optional<int32_t> id = Extention::TileId(*scratch_, c);
        if (!id) continue;
        scratch_->SetTile(c, nullptr);
        out.fallen += 1;
        if (BotIsGoalTile(*id)) out.goalItems += 1;
        out.score += FallCenter::FallPoints(combo_);
    }
}

// Measures the board as it stands, so it must run after Fall. An empty board reports row 10 as its
// lowest.
void BotBoard::Finish(Outcome& out, bool placedAlone, Cell cell) {
    int balls = 0, goal = 0, low = INT32_MAX;
    std::set<int32_t> colours;
    out.after.clear();
    for (Cell c : scratch_->GetUsedCells()) {
        const int32_t id = Extention::TileId(*scratch_, c).value_or(0);
        out.after.emplace_back(c, id);
        if (std::find(Extention::BallID.begin(), Extention::BallID.end(), id) != Extention::BallID.end()) ++balls;
        if (BotIsGoalTile(id)) ++goal;
        if (const int32_t colour = TileCenter::CatBall(id)) colours.insert(colour);
        low = std::min(low, c.y);
    }
    out.ballsLeft = balls;
    out.goalLeft = goal;
    out.coloursLeft = static_cast<int>(colours.size());
    out.lowest = low == INT32_MAX ? 10 : low;
    // Goals 1 to 3 are won once no balls or no goal tiles remain. Goal 4 adds this shot's gems to
    // the earlier ones: 3 + 2 meets a target of 5. Any other goal leaves won false.
    if (gtype_ >= 1 && gtype_ <= 3) out.won = balls == 0 || goal == 0;
    else if (gtype_ == 4) out.won = gemsSoFar_ + out.gems >= gnum_;
    // The placed ball may itself have dropped in Fall, hence the tile check. A colour of 0 never
    // makes a pair.
    if (placedAlone && scratch_->HasTile(cell)) {
        const int32_t colour = Extention::ColourAt(*scratch_, cell);
        for (Cell n : Tools::Neighbors(cell))
            if (colour && Extention::ColourAt(*scratch_, n) == colour) ++out.pairs;
    }
}

BotBoard::Outcome BotBoard::Resolve(const Landing& landing, int32_t id) {
    Outcome out;
    const int comboBefore = combo_;
    Reset();
    const int saved = GlobalData::one_shoot_count;
    // Even a lost shot runs Fall, so tiles already without support still drop and the outcome
    // describes the settled board.
    if (!landing.valid) {
        Fall(out);
        Finish(out, false, {});
    } else if (landing.dart) {
        // Calls EraseCell directly instead of Erase, so a dart neither raises the combo nor sets
        // erasing.
        for (Cell c : landing.dartLine) EraseCell(c, out);
        Fall(out);
        Finish(out, false, {});
    } else if (TileCenter::IsBoom(id)) {
        scratch_->SetTile(landing.cell, Shadow(id));
        out.placed = true;
        // The bomb is set on its attach cell first, so the area query sees it on the board, but
        // the blast is centred on the cell under the stopping point.
        Erase(Extention::BoomArea(*scratch_, {id, landing.centre}), out);
        Fall(out);
        Finish(out, false, {});
    } else if (TileCenter::IsCaiQiu(id)) {
        Erase(landing.rainbow, out);
        Fall(out);
        Finish(out, false, {});
    } else {
        const Cell cell = landing.cell;
        scratch_->SetTile(cell, Shadow(id));
        out.placed = true;
        Cells evil;
        // Checked before any colour matching: a ball landing beside an evil ball is eaten and
        // forms no group. When several are adjacent, the first one found takes the meal.
        if (Extention::BallAround(*scratch_, cell, {TileCenter::ID_恶魔球}, evil)) {
            scratch_->SetTile(cell, nullptr);  // eaten
            auto meals = evilMeals_.find(evil.front());
            // With 2 meals so far, 2 + 1 = 3 exceeds the limit and the evil ball goes; with 1, it
            // stays. Its removal adds no points.
            if ((meals == evilMeals_.end() ? 0 : meals->second) + 1 > kBotEvilMeals) scratch_->SetTile(evil.front(), nullptr);
            Fall(out);
            Finish(out, false, {});
        } else {
            Cells group = Extention::Flood_fill_Six(*scratch_, cell, id);
            Cells cats;
            bool sizeRule = true;
            // A neighbouring cat lifts the three-tile minimum, and the placed ball is erased along
            // with it.
            if (Extention::BallAround(*scratch_, cell, {TileCenter::ID_Cat}, cats)) {
                cats.push_back(cell);
                sizeRule = false;
            }
            group.insert(group.end(), cats.begin(), cats.end());
            Cells specials;
            if (Extention::BallAround(*scratch_, cell, {TileCenter::ID_炸弹1, TileCenter::ID_炸弹2, TileCenter::ID_闪电},
                                      specials)) {
                // The size rule still applies here, but it counts list entries, repeats included.
                // If the flood fill gave only the landing cell and NeighborBoom one other, 1 + 2 =
                // 3 entries are enough to erase.
                Cells extra = Extention::NeighborBoom(*scratch_, specials);
                extra.push_back(cell);
                group.insert(group.end(), extra.begin(), extra.end());
            }
            const bool alone = sizeRule && group.size() < 3;
            if (!alone) Erase(group, out);
            Fall(out);
            Finish(out, alone, cell);
        }
    }
    // Erase raised the combo and the board queries may have moved the live shot's tally; leaving
    // either changed would skew the next prediction or the real game.
    GlobalData::one_shoot_count = saved;
    combo_ = comboBefore;
    return out;
}
