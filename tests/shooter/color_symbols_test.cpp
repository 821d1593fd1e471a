// The colour-blind symbols through the real scene: with the switch on every
// plain ball, coloured cat and wheel ball carries its colour's symbol and the
// guide dots take the symbol's shape; a ball that changes colour changes its
// symbol, the grey sweep leaves them white, and switching off takes it all back.
#include "src/meta/player_data.hpp"
#include "src/play/color_symbols.hpp"
#include "tests/shooter/shooter_fixture.hpp"

namespace {

class ColorSymbolsTest : public ShooterTest {
protected:
    void SetUp() override {
        ShooterTest::SetUp();
        saved_ = GlobalData::pData;
        GlobalData::pData = &player_;
    }
    void TearDown() override {
        GlobalData::pData = saved_;
        ShooterTest::TearDown();
    }
    static Level Row() {
        Level row = TestStageRow(6);
        row.Colour = "1:2:3:4:5:6:7";
        return row;
    }
    // The symbol sprite shown on an object, or "" when it shows none.
    static std::string SymbolOn(engine::GameObject* go) {
        engine::Transform* sym = go ? go->transform().Find(ColorSymbols::kChild) : nullptr;
        if (!sym || !sym->gameObject()->activeSelf()) return "";
        auto* sr = sym->gameObject()->GetComponent<engine::SpriteRenderer>();
        return sr && sr->sprite ? sr->sprite->name : "?";
    }
    std::string SymbolAt(int x, int y) const { return SymbolOn(map->GetInstantiatedObject({x, y, 0})); }
    static std::string Symbol(int colour) { return engine::Sprite::Load(ColorSymbols::SymbolSprite(colour))->name; }
    engine::SpritePtr DotSprite() const { return bc->line->tLine->sprs.front()->sprite; }

    PlayerData player_;
    PlayerData* saved_ = nullptr;
};

}  // namespace

TEST_F(ColorSymbolsTest, EveryColouredBallCatAndDotShowsItsSymbolWhileOn) {
    ASSERT_NO_FATAL_FAILURE(Start(Row(), R"(
      r   y   b   g   p   c   v   S   B   ?   Cb
    )"));
    EXPECT_EQ(SymbolAt(-5, 10), "") << "off: nothing is made";
    EXPECT_EQ(map->GetInstantiatedObject({-5, 10, 0})->transform().Find(ColorSymbols::kChild), nullptr);
    const engine::SpritePtr plainDot = DotSprite();

    player_.ColorSymbolsOn = true;
    Frames(1);
    for (int colour = 1; colour <= 7; ++colour) EXPECT_EQ(SymbolAt(-6 + colour, 10), Symbol(colour)) << colour;
    EXPECT_EQ(SymbolAt(2, 10), "") << "a stone has no colour";
    EXPECT_EQ(SymbolAt(3, 10), "") << "nor a bomb";
    EXPECT_EQ(SymbolAt(4, 10), "") << "nor a question mark";
    EXPECT_EQ(SymbolAt(5, 10), Symbol(3)) << "the blue cat";
    for (const auto& ball : bc->Bullets()) EXPECT_EQ(SymbolOn(ball->gameObject()), Symbol(ball->id));
    EXPECT_NE(DotSprite(), plainDot);
    EXPECT_EQ(DotSprite(), bc->line->tLine->sps[static_cast<size_t>(bc->Bullets().front()->id)]);

    // A wheel ball recoloured in place (its colour has left the board) changes its symbol.
    Bullet* front = bc->Bullets().front().Get();
    const int32_t other = front->id == 1 ? 2 : 1;
    front->Init(other, nullptr);
    Frames(1);
    EXPECT_EQ(SymbolOn(front->gameObject()), Symbol(other));

    // The grey sweep of the out-of-balls offer greys the balls, not their symbols.
    Extention::ToGrey(*map, 99);  // every cell but those of tile 99: all of them
    Frames(1);
    auto* ball = map->GetInstantiatedObject({-5, 10, 0});
    EXPECT_EQ(ball->transform().Find("spr")->gameObject()->GetComponent<engine::SpriteRenderer>()->color,
              Extention::kGrey);
    EXPECT_EQ(ball->transform().Find(ColorSymbols::kChild)->gameObject()->GetComponent<engine::SpriteRenderer>()->color,
              engine::Color::White());

    player_.ColorSymbolsOn = false;
    Frames(1);
    for (int colour = 1; colour <= 7; ++colour) EXPECT_EQ(SymbolAt(-6 + colour, 10), "");
    EXPECT_EQ(SymbolOn(bc->Bullets().front()->gameObject()), "");
    EXPECT_EQ(DotSprite(), bc->line->tLine->sps[static_cast<size_t>(bc->Bullets().front()->id)]);
    EXPECT_EQ(bc->line->tLine->sps[1]->name, "sprites/shooter/dot_1") << "the plain dots are back";
}
